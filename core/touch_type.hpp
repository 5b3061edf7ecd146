#pragma once
// The three kinds of game touch event.
enum class TouchType : int {
    TouchIn = 0,   // the pointer went down this frame
    TouchUp = 1,   // the pointer was released this frame
    Touching = 2,  // the pointer is down
};
