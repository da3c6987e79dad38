#pragma once

class UI_StarDisplay;

namespace engine {
class GameObject;
struct Vector2;
}  // namespace engine

namespace content {

// A level's three stars in a row, `position` below the top centre of
// `parent` and `width` wide, each with its limit below it and a burst of
// sparks for when it lights up: the level end's and the map's level popup's.
UI_StarDisplay& StarDisplay(engine::GameObject& parent, const engine::Vector2& position, float width);

}  // namespace content
