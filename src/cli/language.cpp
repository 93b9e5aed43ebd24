#include "cli/language.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <cstdlib>
#include <memory>
#include <optional>

#include "base/user_text.h"

namespace gs {

namespace {

// The catalogues are compiled into the program (see src/cli/CMakeLists.txt), so it finds them
// wherever it runs from.
constexpr const char* kEnglishCatalogue = ":/i18n/glyphsmith_en.qm";

// "zh_CN.UTF-8@modifier" names the language "zh".
std::string languagePart(const std::string& entry) {
    const size_t end = entry.find_first_of("_.@");
    return end == std::string::npos ? entry : entry.substr(0, end);
}

std::optional<Language> catalogueFor(const std::string& entry) {
    const std::string language = languagePart(entry);
    if (language == "zh") return Language::Chinese;
    if (language == "en") return Language::English;
    return std::nullopt;
}

QTranslator& englishTranslator() {
    static QTranslator* translator = new QTranslator;  // lives as long as the program's texts do
    return *translator;
}

std::string translateEnglish(const char* context, const char* text) {
    return englishTranslator().translate(context, text).toStdString();
}

}  // namespace

Language languageOf(const std::function<std::string(const char* name)>& environment) {
    const std::string list = environment("LANGUAGE");
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (auto language = catalogueFor(list.substr(start, end - start))) return *language;
        start = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = environment(name);
        if (!locale.empty()) return catalogueFor(locale).value_or(Language::English);
    }
    return Language::English;
}

Language languageOfEnvironment() {
    return languageOf([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
}

bool useLanguage(Language language, std::string* error) {
    QTranslator& english = englishTranslator();
    if (QCoreApplication::instance()) QCoreApplication::removeTranslator(&english);
    if (language == Language::Chinese) {
        setTextTranslator(nullptr);
        return true;
    }
    if (english.isEmpty() && !english.load(QString::fromUtf8(kEnglishCatalogue))) {
        setTextTranslator(nullptr);
        if (error) *error = std::string("cannot load the catalogue ") + kEnglishCatalogue;
        return false;
    }
    setTextTranslator(translateEnglish);
    if (QCoreApplication::instance()) QCoreApplication::installTranslator(&english);
    return true;
}

}  // namespace gs
