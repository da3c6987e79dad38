#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace content {

// The map's social popups in the kit's look, under the map's popup layer:
// the first name entry (Popup_InsertName), the name change
// (Popup_ChangeName), the friends list (Popup_Friends, with the buttons
// that open the name change and the add-friend popup) and the add-friend
// popup (Popup_AddFriend). `friendsClosed` runs when the friends popup's
// close button is pressed.
void BuildSocialPopups(engine::GameObject& layer, const std::function<void()>& friendsClosed);

// The HUD's friends button (Button_Friends) with its "new" badge, left of
// the settings button.
void BuildFriendsButton(engine::GameObject& hud);

}  // namespace content
