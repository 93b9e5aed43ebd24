#include "document/icon_size_dialog.h"

#include <algorithm>
#include <cctype>

#include "document/document_texts.h"

namespace gs {

namespace {

int slider(int value) { return std::clamp(value, IconSizeDialogState::kMin, IconSizeDialogState::kMax); }

// The whole text as an integer (surrounding blanks allowed); none for anything else.
std::optional<int> wholeInteger(const std::string& text) {
    size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 1'000'000) return std::nullopt;  // far outside any range asked for
    }
    return int(negative ? -value : value);
}

}  // namespace

IconSizeDialogState::IconSizeDialogState(int width, int height, bool square)
    : m_widthText(std::to_string(width)),
      m_heightText(std::to_string(height)),
      m_widthSlider(slider(width)),
      m_heightSlider(slider(height)),
      m_square(square) {}

int IconSizeDialogState::editValue(const std::string& text) {
    const std::string head = text.substr(0, 4);
    size_t i = 0;
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    bool negative = false;
    if (i < head.size() && (head[i] == '+' || head[i] == '-')) negative = head[i++] == '-';
    int value = 0;
    for (; i < head.size() && std::isdigit(static_cast<unsigned char>(head[i])); ++i)
        value = value * 10 + (head[i] - '0');
    return negative ? -value : value;
}

void IconSizeDialogState::editChanged(Control edit, const std::string& text) {
    if (edit == Control::WidthEdit)
        m_widthText = text;
    else if (edit == Control::HeightEdit)
        m_heightText = text;
    else
        return;
    if (m_guard) synchronise(edit, editValue(text));
}

void IconSizeDialogState::sliderMoved(Control which, int position) {
    if (which == Control::WidthSlider)
        m_widthSlider = slider(position);
    else if (which == Control::HeightSlider)
        m_heightSlider = slider(position);
    else
        return;
    if (m_guard) synchronise(which, slider(position));
}

void IconSizeDialogState::synchronise(Control changed, int value) {
    m_guard = false;
    const std::string text = std::to_string(value);
    if (m_square) {
        m_widthSlider = m_heightSlider = slider(value);
        if (changed != Control::WidthEdit) m_widthText = text;
        if (changed != Control::HeightEdit) m_heightText = text;
    } else {
        switch (changed) {
        case Control::WidthEdit: m_widthSlider = slider(value); break;
        case Control::HeightEdit: m_heightSlider = slider(value); break;
        case Control::WidthSlider: m_widthText = text; break;
        case Control::HeightSlider: m_heightText = text; break;
        }
    }
    if (m_show) m_show();
    m_guard = true;
}

std::optional<Size> IconSizeDialogState::accept(Prompts& prompts) const {
    const std::optional<int> width = wholeInteger(m_widthText);
    const std::optional<int> height = wholeInteger(m_heightText);
    for (const auto& value : {width, height}) {
        if (!value || *value < kMin || *value > kMax) {
            prompts.message(userText(kIconSizeRangeText), doctext::kCaption);
            return std::nullopt;
        }
    }
    return Size{*width, *height};
}

}  // namespace gs
