#pragma once
// Texts the user reads (messages, questions, the command line's output) are written in the
// program's own words, which are also what a Chinese locale shows; the catalogue of the user's
// language, chosen at start-up, replaces them where they are made. A text kept in a constant is
// marked with GS_TEXT so the catalogue's extraction (lupdate) finds it, and goes through
// userText() where it is used; a text written in place goes through translate("gs", "...").
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the catalogue without translating it: GS_TEXT("gs", "..."). The value is the text.
#define GS_TEXT(context, text) text

namespace gs {

// The catalogue's section for the texts of the core and the command line.
inline constexpr const char* kTextContext = "gs";

// Looks a text up in the catalogue; an empty answer means the catalogue does not hold it.
using TextTranslator = std::string (*)(const char* context, const char* text);

// Set once at start-up, before any other thread runs; nullptr (the default) keeps the program's
// own words.
void setTextTranslator(TextTranslator translator);

// The text in the user's language; a text the catalogue does not hold is shown as written.
std::string translate(const char* context, const char* text);
std::string userText(const char* text);
std::string userText(const std::string& text);

// Puts the values in for %1 to %9, in one pass, so a value that holds "%1" stays as it is: a
// catalogue may order a sentence's parts differently.
std::string fillText(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace gs
