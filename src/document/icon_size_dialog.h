#pragma once
// The Icon Size dialog without its window: two edits and two sliders for a custom width and
// height (1..128) and "Square", which keeps both equal. The window forwards every edit change and
// slider drag here and shows the four values afterwards.
#include <functional>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "base/prompts.h"
#include "base/user_text.h"

namespace gs {

inline constexpr const char* kIconSizeRangeText = GS_TEXT("gs", "Please enter an integer between 1 and 128.");

class IconSizeDialogState {
public:
    static constexpr int kMin = 1, kMax = 128;
    enum class Control { WidthEdit, HeightEdit, WidthSlider, HeightSlider };

    // The frame opens it with 32 × 32 and "Square" checked.
    explicit IconSizeDialogState(int width = 32, int height = 32, bool square = true);

    const std::string& widthText() const { return m_widthText; }
    const std::string& heightText() const { return m_heightText; }
    int widthSlider() const { return m_widthSlider; }
    int heightSlider() const { return m_heightSlider; }
    bool square() const { return m_square; }
    // Clear while the dialog moves values between its own controls; changes reported then are
    // the echo of that move and only recorded.
    bool guard() const { return m_guard; }

    // Called (with the guard clear) after a change moved values, so the window can write all
    // four into its controls; the change signals that writing causes come back here harmlessly.
    void setShowCallback(std::function<void()> show) { m_show = std::move(show); }

    // "Square" only records its state; the values become equal at the next change.
    void setSquare(bool square) { m_square = square; }
    // The text of an edit changed (WidthEdit or HeightEdit).
    void editChanged(Control edit, const std::string& text);
    // A slider's thumb was dragged (WidthSlider or HeightSlider).
    void sliderMoved(Control slider, int position);

    // "OK": the size when both edits hold integers in 1..128; otherwise the range message is shown
    // and none is returned (the dialog stays open).
    std::optional<Size> accept(Prompts& prompts) const;

    // The number an edit stands for while typing: its first 4 characters read as a decimal
    // integer (0 when they do not start with one).
    static int editValue(const std::string& text);

private:
    void synchronise(Control changed, int value);

    std::string m_widthText, m_heightText;
    int m_widthSlider, m_heightSlider;
    bool m_square;
    bool m_guard = true;
    std::function<void()> m_show;
};

}  // namespace gs
