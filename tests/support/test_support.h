#pragma once
// Shared helpers for the suites: temporary folders, pictures drawn as text, external tools.
#include <string>
#include <vector>

#include "gdi/bitmap.h"

namespace gs::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Folder of the checked-in test data.
std::string dataDir();
// The built glyphsmith program.
std::string glyphsmithPath();

std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A BMP file of the bitmap as it stands (any depth with its colour table), written without the
// codecs under test.
void writeBmp(const std::string& path, const Bitmap& bitmap);

// Whether an executable exists at this full path (the interop tests skip without it).
bool haveTool(const std::string& fullPath);
// The real clients the interop tests call, by full path: an earlier entry on PATH may hold a
// stand-in, or a Python that does not see Debian's Pillow.
inline constexpr const char* kConvert = "/usr/bin/convert";
inline constexpr const char* kIdentify = "/usr/bin/identify";
inline constexpr const char* kIcotool = "/usr/bin/icotool";
inline constexpr const char* kPython = "/usr/bin/python3";
// Whether that Python can import Pillow (asked once).
bool havePillow();

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};
// Runs a shell command line, capturing standard output and error.
CommandResult runCommand(const std::string& commandLine);
std::string shellQuote(const std::string& s);

// A bitmap drawn as rows of characters, top row first; each character picks a colour from the
// legend (for 32 bits the legend's values are BGRA pixel values; for 24 bits BGR; for 8 bits and
// less they are colour-table indices).
BitmapPtr bitmapFromText(const std::string& rows, int bitCount, const std::vector<std::pair<char, uint32_t>>& legend);
// The inverse: every pixel's raw value looked up in the legend ('?' when absent).
std::string textFromBitmap(const Bitmap& bitmap, const std::vector<std::pair<char, uint32_t>>& legend);

}  // namespace gs::test
