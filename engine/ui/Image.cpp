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
    quad.clip = clip;
    ApplyFill(quad);
    if (IsVisible(quad.rect, clip)) {
        list.Add(quad);
    }
}

void Image::ApplyFill(Quad2D& quad) const {
    const float fill = std::min(fillAmount, 1.0f);
    if (fillDirection == FillDirection::Horizontal) {
        quad.rect.width *= fill;
        quad.uv.width *= fill;
    } else {
        quad.rect.height *= fill;
        quad.uv.height *= fill;
    }
}

}  // namespace engine
