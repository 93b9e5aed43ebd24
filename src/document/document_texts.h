#pragma once
// The texts the document shows: messages, questions and file dialogs, each shown through
// userText() in the user's language.
#include "base/user_text.h"

namespace gs::doctext {

inline constexpr const char* kCaption = "Glyphsmith";
inline constexpr const char* kNewTitle = GS_TEXT("gs", "New Icon");

inline constexpr const char* kOpenFilter =
    GS_TEXT("gs",
            "JPEG Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|Gif Files (*.gif)|*.gif|Bmp Files (*.bmp)|*.bmp|Icon Files "
            "(*.ico)|*.ico|Png File (*.png)|*.png|Tif Files (*.tif,*.tiff)|*.tif;*.tiff|Tga Files (*.tga)|*.tga|Pcx "
            "Files (*.pcx)|*.pcx|All Files (*.*)|*.*|");
inline constexpr const char* kSaveFilter = GS_TEXT("gs", "Icon File (*.ico)|*.ico|All File (*.*)|*.*|");
inline constexpr const char* kSaveExtension = "ico";
inline constexpr const char* kOpenIconFilter = GS_TEXT("gs", "Icon Files (*.ico)|*.ico|All Files (*.*)|*.*|");
// "Open Icon..." also opens the icons inside Windows programs and libraries.
inline constexpr const char* kOpenIconOrProgramFilter = GS_TEXT(
    "gs",
    "Icon Files (*.ico)|*.ico|Programs and Libraries (*.exe,*.dll,*.ocx,*.cpl,*.scr)|*.exe;*.dll;*.ocx;*.cpl;*.scr|"
    "All Files (*.*)|*.*|");

inline constexpr const char* kFileFormatError = GS_TEXT("gs", "File format error!");
inline constexpr const char* kAssembleFailed = GS_TEXT("gs", "dibtoiconimage failed");
inline constexpr const char* kWriteFailed = GS_TEXT("gs", "WriteIconToICOFile failed");
inline constexpr const char* kSaveQuestion = GS_TEXT("gs", "Save %s file?");

inline constexpr const char* kInsertFailed = GS_TEXT("gs", "Insert Image fail!");
inline constexpr const char* kDeleteLast = GS_TEXT("gs", "Can not delete last image!");
inline constexpr const char* kSelectFirst = GS_TEXT("gs", "Please first select a image in the Image List! ");
inline constexpr const char* kDeleteQuestion = GS_TEXT("gs", "Are you sure delete it?");
inline constexpr const char* kDeleteFailed = GS_TEXT("gs", "Delete Image fail!");
inline constexpr const char* kSameFormat =
    GS_TEXT("gs", "The size and format of icon which you selected are same as original one. It needn't to convert!");
inline constexpr const char* kConvertQuestion = GS_TEXT("gs", "Convert the format to which you selected?");
inline constexpr const char* kConvertFailed = GS_TEXT("gs", "convert Image fail!");
inline constexpr const char* kRestoreQuestion =
    GS_TEXT("gs", "Restore the icon to last status, it will lost the current update, Are you sure?");

inline constexpr const char* kRotateDialogTitle = GS_TEXT("gs", "Rotate Angle");
inline constexpr const char* kRotateDialogLabel = GS_TEXT("gs", "Angle:");
inline constexpr double kRotateDefaultAngle = 45.0;

}  // namespace gs::doctext
