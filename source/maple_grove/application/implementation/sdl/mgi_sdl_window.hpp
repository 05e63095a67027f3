#pragma once
// What the SDL files of the application layer share: the open window, and how a message box answer reads.

#include <SDL2/SDL_video.h>

namespace mgImplementation
{
// The window of the open application, or null.
SDL_Window* GetSdlWindow();

// Button identifiers of the message boxes.
constexpr int kMessageBoxOkayButton = 1;
constexpr int kMessageBoxCancelButton = 0;
// The result of a box from the button pressed (-1 when the box was closed without a button or never shown):
// true only for "okay", and always true for a box without a cancel button.
bool IsOkayAnswer(int pressedButton, bool hasCancelButton);
} // namespace mgImplementation
