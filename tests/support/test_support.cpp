#include "support/test_support.h"

#include "base/bytes.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace gs::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gs-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    m_path = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Folders made read-only by a test must become writable again to be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string dataDir() {
    const char* d = std::getenv("GS_TEST_DATA");
    return d ? d : GS_SOURCE_TEST_DATA;
}

std::string glyphsmithPath() {
    const char* p = std::getenv("GS_GLYPHSMITH");
    return p ? p : "glyphsmith";
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writeBmp(const std::string& path, const Bitmap& bitmap) {
    BitmapInfoHeader header = bitmap.header();
    header.biSize = 40;
    header.biCompression = 0;
    header.biClrUsed = uint32_t(bitmap.colorTable().size());
    header.biSizeImage = uint32_t(bitmap.bitsSize());
    const uint32_t bitsAt = 14 + 40 + 4 * header.biClrUsed;
    ByteWriter w;
    w.u8('B');
    w.u8('M');
    w.u32(uint32_t(bitsAt + bitmap.bitsSize()));
    w.u32(0);
    w.u32(bitsAt);
    uint8_t info[40];
    header.store(info);
    w.bytes(info, sizeof info);
    for (const RGBQuad& q : bitmap.colorTable()) {
        w.u8(q.blue);
        w.u8(q.green);
        w.u8(q.red);
        w.u8(0);
    }
    w.bytes(bitmap.bits(), bitmap.bitsSize());
    writeFile(path, w.data());
}

bool haveTool(const std::string& fullPath) { return access(fullPath.c_str(), X_OK) == 0; }

bool havePillow() {
    static const bool have = haveTool(kPython) && runCommand(std::string(kPython) + " -c 'import PIL'").status == 0;
    return have;
}

std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

CommandResult runCommand(const std::string& commandLine) {
    TempDir tmp;
    std::string outFile = tmp.file("out"), errFile = tmp.file("err");
    std::string full = "(" + commandLine + ") >" + shellQuote(outFile) + " 2>" + shellQuote(errFile) + " </dev/null";
    int raw = std::system(full.c_str());
    CommandResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto slurp = [](const std::string& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
}

BitmapPtr bitmapFromText(const std::string& text, int bitCount, const std::vector<std::pair<char, uint32_t>>& legend) {
    std::vector<std::string> rows;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);)
        if (!line.empty()) rows.push_back(line);
    if (rows.empty()) return nullptr;
    auto b = Bitmap::create(int(rows[0].size()), int(rows.size()), bitCount);
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[size_t(y)].size()) && x < b->width(); ++x)
            for (auto& [c, v] : legend)
                if (c == rows[size_t(y)][size_t(x)]) b->setRawPixel(x, y, v);
    return b;
}

std::string textFromBitmap(const Bitmap& b, const std::vector<std::pair<char, uint32_t>>& legend) {
    std::string out;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            char ch = '?';
            for (auto& [c, v] : legend)
                if (v == b.rawPixel(x, y)) {
                    ch = c;
                    break;
                }
            out += ch;
        }
        out += '\n';
    }
    return out;
}

}  // namespace gs::test
