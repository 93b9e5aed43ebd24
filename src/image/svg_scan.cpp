#include "image/svg_scan.h"

#include <algorithm>
#include <cstring>

#include "base/user_text.h"

namespace gs {

namespace {

class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> text) : m_p(text.data()), m_end(text.data() + text.size()) {}
    bool done() const { return m_p >= m_end; }
    uint8_t peek(size_t ahead = 0) const { return size_t(m_end - m_p) > ahead ? m_p[ahead] : 0; }
    bool startsWith(const char* s) const {
        const size_t n = std::strlen(s);
        return size_t(m_end - m_p) >= n && std::memcmp(m_p, s, n) == 0;
    }
    void advance(size_t n = 1) { m_p += std::min(n, size_t(m_end - m_p)); }
    // Moves past the next occurrence of `s`, or to the end.
    void skipPast(const char* s) {
        const size_t n = std::strlen(s);
        while (!done() && !startsWith(s)) advance();
        advance(n);
    }
    // Moves to the next '>' outside quotes and past it; true when the tag ended in "/>".
    bool skipTag() {
        uint8_t quote = 0, last = 0;
        while (!done()) {
            const uint8_t c = *m_p++;
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return last == '/';
            }
            if (!quote && c != ' ' && c != '\t' && c != '\r' && c != '\n') last = c;
        }
        return false;
    }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
};

bool isNameStart(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80; }

// The document type with its internal subset: declarations up to the closing "]>" or ">".
void skipDoctype(Cursor& c, SvgMarkup& markup) {
    int brackets = 0;
    uint8_t quote = 0;
    while (!c.done()) {
        if (!quote && c.startsWith("<!--")) {
            c.skipPast("-->");
            continue;
        }
        if (!quote && c.startsWith("<!ENTITY")) {
            // A declaration that names a file or a URL rather than giving its text.
            Cursor decl = c;
            decl.advance(8);
            uint8_t q = 0;
            std::string words;
            while (!decl.done() && (q || decl.peek() != '>')) {
                const uint8_t ch = decl.peek();
                if (q) {
                    if (ch == q) q = 0;
                } else if (ch == '"' || ch == '\'') {
                    q = ch;
                } else if (words.size() < 64) {
                    words.push_back(char(ch));
                }
                decl.advance();
            }
            if (words.find("SYSTEM") != std::string::npos || words.find("PUBLIC") != std::string::npos)
                markup.externalEntity = true;
        }
        const uint8_t ch = c.peek();
        c.advance();
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '[') {
            ++brackets;
        } else if (ch == ']') {
            brackets = std::max(0, brackets - 1);
        } else if (ch == '>' && brackets == 0) {
            return;
        }
    }
}

}  // namespace

SvgMarkup scanSvgMarkup(std::span<const uint8_t> text) {
    SvgMarkup markup;
    Cursor c(text);
    int depth = 0;
    while (!c.done()) {
        if (c.peek() != '<') {
            c.advance();
            continue;
        }
        if (c.startsWith("<!--")) {
            c.skipPast("-->");
        } else if (c.startsWith("<![CDATA[")) {
            c.skipPast("]]>");
        } else if (c.startsWith("<?")) {
            c.skipPast("?>");
        } else if (c.startsWith("<!")) {
            skipDoctype(c, markup);
        } else if (c.peek(1) == '/') {
            depth = std::max(0, depth - 1);
            c.skipTag();
        } else if (isNameStart(c.peek(1))) {
            ++markup.elements;
            const bool empty = c.skipTag();
            if (!empty) markup.depth = std::max(markup.depth, ++depth);
            else markup.depth = std::max(markup.depth, depth + 1);
        } else {
            c.advance();
        }
    }
    return markup;
}

std::string svgMarkupProblem(const SvgMarkup& markup) {
    if (markup.elements > kMaxSvgElements)
        return fillText(translate("gs", "SVG document too large: more than %1 elements"),
                        {std::to_string(kMaxSvgElements)});
    if (markup.depth > kMaxSvgDepth)
        return fillText(translate("gs", "SVG document too deeply nested: more than %1 levels"),
                        {std::to_string(kMaxSvgDepth)});
    if (markup.externalEntity) return translate("gs", "SVG document refers to an external entity");
    return {};
}

}  // namespace gs
