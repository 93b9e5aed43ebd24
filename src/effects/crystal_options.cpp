/*
 * Stores the crystal effect's settings in an options file, runs its options dialog and applies it
 * to the effect canvas. The file holds seven 32-bit values in a fixed order, written by
 * crystalOptionBytes and read back by LoadCrystalOptions, which rejects the whole record when a
 * value is out of the dialog's ranges. The dialog keeps working values; every change rebuilds the
 * preview from the canvas's working copy, and apply saves them and restores that copy. The quick
 * command checkpoints the canvas, loads saved settings over the defaults, forces the shape and
 * applies.
 */
#include "effects/crystal_options.h"

#include "base/bytes.h"
#include "base/file_io.h"
#include "base/options_dir.h"
#include <algorithm>

#include "effects/effect_canvas.h"

namespace gs {

// The record order (size, shape, camber, background, light, lamplight, dark) differs from the
// struct's member order; LoadCrystalOptions reads the same offsets.
std::vector<uint8_t> crystalOptionBytes(const CrystalParams& p) {
    ByteWriter w;
    w.i32(p.size);
    w.i32(p.shape);
    w.i32(p.camber);
    w.i32(p.background);
    w.u32(p.lightColor);
    w.u32(p.lamplightColor);
    w.u32(p.darkColor);
    return w.data();
}

bool LoadCrystalOptions(const std::string& optionsDir, CrystalParams& params) {
    // A file shorter than the record is refused; bytes past the 28 read are ignored.
    auto bytes = readWholeFile(optionFilePath(optionsDir, kCrystalOptionFile), 4096);
    if (!bytes || bytes->size() < kCrystalOptionBytes) return false;
    const uint8_t* p = bytes->data();
    CrystalParams read;
    read.size = loadI32(p);
    read.shape = loadI32(p + 4);
    read.camber = loadI32(p + 8);
    read.background = loadI32(p + 12);
    read.lightColor = loadU32(p + 16);
    read.lamplightColor = loadU32(p + 20);
    read.darkColor = loadU32(p + 24);
    // Values no dialog can choose mean a damaged file: it is ignored as a whole.
    if (read.size < 14 || read.size > 20 || read.camber < 1 || read.camber > 10 || read.background < 0 ||
        read.background > 3 || read.shape < 0 || read.shape > 1)
        return false;
    // params is written only after every check passes, so a missing or damaged file leaves the
    // caller's values as they were. Colours are not range-checked.
    params = read;
    return true;
}

bool SaveCrystalOptions(const std::string& optionsDir, const CrystalParams& params) {
    if (!ensureDirectory(optionsDir)) return false;
    return writeFileAtomic(optionFilePath(optionsDir, kCrystalOptionFile), crystalOptionBytes(params));
}

CrystalOptionsDialog::CrystalOptionsDialog(EffectCanvas& canvas, std::string optionsDir)
    : m_canvas(canvas), m_dir(std::move(optionsDir)), m_values(initialValues()) {}

// These dialog defaults differ from CrystalParams' own (size 17, no background, dark 0xFF0000).
CrystalParams CrystalOptionsDialog::initialValues() {
    CrystalParams p;
    p.size = 17;
    p.camber = 2;
    p.background = int32_t(CrystalBackground::None);
    p.lightColor = 0xFFFFFF;
    p.darkColor = 0xFF0000;
    p.lamplightColor = 0xFFFFFF;
    p.shape = int32_t(CrystalShape::Ellipse);
    return p;
}

const char* CrystalOptionsDialog::shapeName(int index) {
    switch (index) {
    case 0: return "Ellipse";
    case 1: return "RectRound";
    default: return "";
    }
}

void CrystalOptionsDialog::open() {
    // When loading fails, the values from initialValues stay in effect.
    LoadCrystalOptions(m_dir, m_values);
    preview();
}

void CrystalOptionsDialog::preview() {
    // Restoring first makes each preview start from the unchanged image instead of stacking on the
    // last one.
    m_canvas.RestoreWorkingCopy();
    CCrystalEffect effect;
    effect.SetParams(m_values);
    // The result is not checked: a shape index other than 0 or 1 makes Apply fail, leaving the
    // restored image shown.
    effect.Apply(m_canvas.canvasImage(), m_canvas.canvasMask());
    ++m_previews;
    m_canvas.refresh();
}

void CrystalOptionsDialog::wellColourChosen(Well well, ColorRef colour) {
    switch (well) {
    case Well::Light: m_values.lightColor = colour; break;
    case Well::Dark: m_values.darkColor = colour; break;
    case Well::Lamplight: m_values.lamplightColor = colour; break;
    }
    preview();
}

void CrystalOptionsDialog::shapeSelected(int index) {
    m_values.shape = index;
    preview();
}

void CrystalOptionsDialog::backgroundClicked(int bg) {
    m_values.background = bg;
    preview();
}

void CrystalOptionsDialog::sizeScrolled(int position, bool thumbTrack) {
    // Positions are clamped to the slider range; the value is stored on every scroll event but
    // previewed only while the thumb is dragged.
    m_values.size = std::clamp(position, kSizeMin, kSizeMax);
    if (thumbTrack) preview();
}

void CrystalOptionsDialog::camberScrolled(int position, bool thumbTrack) {
    m_values.camber = std::clamp(position, kCamberMin, kCamberMax);
    if (thumbTrack) preview();
}

bool CrystalOptionsDialog::apply() {
    // The preview is discarded whether or not saving worked; the return value reports only the
    // save.
    const bool saved = SaveCrystalOptions(m_dir, m_values);
    m_canvas.RestoreWorkingCopy();
    return saved;
}

bool applyCrystalToCanvas(EffectCanvas& canvas, const CrystalParams& params) {
    CCrystalEffect effect;
    effect.SetParams(params);
    if (!effect.Apply(canvas.canvasImage(), canvas.canvasMask())) return false;
    // Reached only after Apply succeeded, so a failed effect leaves no checkpoint.
    canvas.Checkpoint(true);
    canvas.refresh();
    return true;
}

bool runCrystalQuickCommand(EffectCanvas& canvas, const std::string& optionsDir, CrystalShape shape) {
    canvas.Checkpoint(false);
    CrystalParams params;  // the effect's own initial values
    LoadCrystalOptions(optionsDir, params);
    // Only the shape comes from the command; every other value is the saved one, or the default
    // when no valid file exists.
    params.shape = int32_t(shape);
    return applyCrystalToCanvas(canvas, params);
}

}  // namespace gs
