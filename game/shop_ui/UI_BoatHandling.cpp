/*
 * Turns a boat's three handling values into bar fills from 0 to 1, each measured against the
 * largest such value in the library. Show gathers the maxima afresh on every call, so no cached
 * state can go stale.
 */
#include "game/shop_ui/UI_BoatHandling.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/CustomBoat.h"

namespace {

using Values = std::array<float, UI_BoatHandling::ValueCount>;

// The order must follow UI_BoatHandling::Value, because Show pairs values with bars by index
// alone.
Values ValuesOf(const CustomBoat& boat) {
    return {boat.PaddlingAcc, boat.PaddlingRotAcc, boat.MaxAngularVel};
}

// The catalogue's largest of each value; at least the shown boat's, so a
// bar never overfills.
Values Largest(const CustomBoat& shown) {
    // Starting from the shown boat also covers an absent library: each positive value then fills
    // its bar.
    Values largest = ValuesOf(shown);
    if (const BoatLibrary* library = BoatLibrary::Instance()) {
        for (const engine::Ref<CustomBoat>& boat : library->Boats) {
            if (!boat) {
                continue;
            }
            const Values values = ValuesOf(*boat);
            std::transform(largest.begin(), largest.end(), values.begin(), largest.begin(),
                           [](float a, float b) { return std::max(a, b); });
        }
    }
    return largest;
}

}  // namespace

void UI_BoatHandling::Show(const CustomBoat& boat) {
    const Values values = ValuesOf(boat);
    const Values largest = Largest(boat);
    for (size_t i = 0; i < m_bars.size(); ++i) {
        if (m_bars[i]) {
            // A value of 3 against a largest of 4 fills 0.75; a largest of zero gives an empty bar
            // instead of a division by zero.
            m_bars[i]->fillAmount = largest[i] > 0.0f ? std::clamp(values[i] / largest[i], 0.0f, 1.0f) : 0.0f;
        }
    }
}
