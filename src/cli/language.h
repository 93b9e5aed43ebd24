#pragma once
// The user's language: which catalogue the texts come from.
#include <functional>
#include <string>

namespace gs {

// The program's own words are the Chinese catalogue; every other language reads English.
enum class Language { Chinese, English };

// The language the locale asks for, in gettext's order: LANGUAGE's list of languages
// (language[_territory][.codeset][@modifier], separated by colons), where the first with a
// catalogue wins, then the first set of LC_ALL, LC_MESSAGES and LANG. The C locale, a locale
// without a catalogue and no locale at all read English.
Language languageOf(const std::function<std::string(const char* name)>& environment);
Language languageOfEnvironment();

// Makes every text the program shows use that language's catalogue: the core's and the command
// line's at once, the window's too once an application object exists (call it again after
// creating one). False with a message when the catalogue cannot be loaded; the texts then stay
// the program's own words.
bool useLanguage(Language language, std::string* error);

}  // namespace gs
