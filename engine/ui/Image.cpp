/*
 * Turns an image's settings into at most two quads, the shadow and then the body over it. Draw
 * builds the body in screen pixels and cuts it to the fill before DrawShadow copies it, so a
 * progress bar's shadow shrinks with the bar.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Draw(DrawList2D& list, const ScreenRect& clip) {
    Quad2D quad;
    quad.color = drawColor();
    if (quad.color.a <= 0.0f || fillAmount <= 0.0f) {
        return;
    }
    const RectTransform::Frame frame = rectTransform().screenFrame();
    quad.rect = frame.rect;
    quad.uv = uvRect;
    quad.texture = texture;
    quad.cornerRadius = cornerRadius * frame.scale.y;
    quad.softness = softness * frame.scale.y;
    quad.clip = clip;
    ApplyFill(quad);
    DrawShadow(list, quad, frame.scale);
    if (IsVisible(quad.rect, clip)) {
        list.Add(quad);
    }
}

void Image::ApplyFill(Quad2D& quad) const {
    const float fill = std::min(fillAmount, 1.0f);
    if (fillDirection == FillDirection::Horizontal) {
        // Rect and uv shrink alike, so the texture is cropped, not squeezed: 0.25 of a 200 pixel
        // bar shows 50 pixels and a quarter of the uv width.
        quad.rect.width *= fill;
        quad.uv.width *= fill;
    } else {
        quad.rect.height *= fill;
        quad.uv.height *= fill;
    }
}

void Image::DrawShadow(DrawList2D& list, const Quad2D& body, const Vector2& scale) const {
    const float alpha = shadowColor.a * tint().a * groupAlpha();
    if (alpha <= 0.0f) {
        return;
    }
    Quad2D shadow = body;
    shadow.texture = nullptr;
    shadow.color = {shadowColor.r, shadowColor.g, shadowColor.b, alpha};
    const float spreadX = shadowSpread * scale.x;
    const float spreadY = shadowSpread * scale.y;
    shadow.rect = {body.rect.x + shadowOffset.x * scale.x - spreadX,
                   body.rect.y + shadowOffset.y * scale.y - spreadY, body.rect.width + 2.0f * spreadX,
                   body.rect.height + 2.0f * spreadY};
    shadow.cornerRadius = body.cornerRadius + spreadY;
    shadow.softness = shadowSoftness * scale.y;
    // Tested apart from the body, as the offset can bring the shadow into view alone.
    if (IsVisible(shadow.rect, body.clip)) {
        list.Add(shadow);
    }
}

}  // namespace engine
