#pragma once
// What the workspace document tells the panels: the icon list, the colour bar, the file tab bar,
// the window title and the recent-file list. Every call has an empty default.
#include <string>

namespace gs {

class DocumentListener {
public:
    virtual ~DocumentListener() = default;
    // Rebuild the icon list from the current icon ("%dx%d %dBits" per image) and select a row.
    virtual void onIconListRebuild(int /*select*/) {}
    // One row re-reads its image's width, height and bit count.
    virtual void onIconListRefreshRow(int /*index*/) {}
    // The colour bar follows this image's palette and depth.
    virtual void onColourBarFollowImage(int /*index*/) {}
    // The editor now edits this image of the current icon file.
    virtual void onImageSelected(int /*index*/) {}
    // File tab bar: a tab was added, removed or renamed; the current file changed.
    virtual void onTabAdded(int /*index*/, const std::string& /*text*/) {}
    virtual void onTabRemoved(int /*index*/) {}
    virtual void onTabText(int /*index*/, const std::string& /*text*/) {}
    virtual void onCurrentEntryChanged(int /*index*/, const std::string& /*title*/) {}
    // A picture was opened: add it to the recent-file list.
    virtual void onRecentFile(const std::string& /*path*/) {}
};

}  // namespace gs
