#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A filled rectangle: plain colour, rounded corners, or a texture (tinted by
// the colour). `fillAmount` below 1 draws only part of it, from the left or
// from the bottom (progress bars).
//
// A shadow is the same shape drawn first, moved and in its own colour: soft
// (a panel's drop shadow) or crisp (a button's darker bottom lip). It follows
// the element's scale and its group's fade, and never catches the pointer.
class Image final : public Graphic {
public:
    enum class FillDirection { Horizontal, Vertical };

    float cornerRadius = 0.0f;         // canvas units
    const Texture* texture = nullptr;  // not owned; must outlive the image
    ScreenRect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    float fillAmount = 1.0f;
    FillDirection fillDirection = FillDirection::Horizontal;
    // Canvas units over which the edge fades out (a glow, a soft disc); 0 crisp.
    float softness = 0.0f;

    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no shadow
    Vector2 shadowOffset{0.0f, -6.0f};          // canvas units, y up
    float shadowSoftness = 0.0f;                // canvas units; 0 a crisp lip
    float shadowSpread = 0.0f;                  // canvas units added to each side

    void Draw(DrawList2D& list, const ScreenRect& clip) override;

private:
    void ApplyFill(Quad2D& quad) const;
    void DrawShadow(DrawList2D& list, const Quad2D& body, const Vector2& scale) const;
};

}  // namespace engine
