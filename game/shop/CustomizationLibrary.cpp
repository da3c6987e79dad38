/*
 * Passes both lookups to the shared catalogue search; the kind word only serves the log line for a
 * name not found.
 */
#include "game/shop/CustomizationLibrary.h"

#include "game/shop/CatalogueLookup.h"

CustomHelmet* CustomizationLibrary::GetHelmetWithString(std::string_view str) const {
    return FindCatalogueItem(Helmets, str, "Helmet");
}

CustomPaddle* CustomizationLibrary::GetPaddleWithString(std::string_view str) const {
    return FindCatalogueItem(Paddles, str, "Paddle");
}
