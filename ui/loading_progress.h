// Progress reporting for the data loaders (textures, sounds, highscores).
//
// The label shows on the game window's progress bar and on the splash's bar,
// whichever exist. The step counter belongs to the caller of one loading
// sequence; these functions only move it.
#pragma once

#include <string>

namespace mossbrick {

// Sets the label of every existing progress bar to `label` and resets the
// caller's `counter` to 0.
void beginLoading(const std::string& label, int& counter);

// Sets `counter` to `minimum` (truncated) and gives every existing bar the
// range `minimum`..`maximum` with its value at the minimum.
void setLoadingRange(int& counter, float minimum, float maximum);

// Advances `counter` by one, wrapping to a bar's minimum when it runs past
// that bar's maximum, and lets the toolkit repaint once without waiting.
// Without a game window a "*" goes to the console log instead.
void stepLoading(int& counter);

// Sets the label of every existing bar to `label` and its value back to the
// minimum.
void finishLoading(const std::string& label);

// The label every progress bar shows; the bars point at this string.
const std::string& loadingLabel();

}  // namespace mossbrick
