#include "base/user_text.h"

#include <atomic>

namespace gs {

namespace {
std::atomic<TextTranslator> g_translator{nullptr};
}  // namespace

void setTextTranslator(TextTranslator translator) { g_translator.store(translator); }

std::string translate(const char* context, const char* text) {
    if (!text) return {};
    if (TextTranslator translator = g_translator.load()) {
        std::string found = translator(context, text);
        if (!found.empty()) return found;
    }
    return text;
}

std::string userText(const char* text) { return translate(kTextContext, text); }

std::string userText(const std::string& text) { return translate(kTextContext, text.c_str()); }

std::string fillText(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t n = i + 1 < text.size() ? size_t(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && n < values.size()) {
            out += values.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace gs
