#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A filled rectangle: plain colour, rounded corners, or a texture (tinted by
// the colour). `fillAmount` below 1 draws only part of it, from the left or
// from the bottom (progress bars).
class Image final : public Graphic {
public:
    enum class FillDirection { Horizontal, Vertical };

    float cornerRadius = 0.0f;         // canvas units
    const Texture* texture = nullptr;  // not owned; must outlive the image
    ScreenRect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    float fillAmount = 1.0f;
    FillDirection fillDirection = FillDirection::Horizontal;

    void Draw(DrawList2D& list, const ScreenRect& clip) override;

private:
    void ApplyFill(Quad2D& quad) const;
};

}  // namespace engine
