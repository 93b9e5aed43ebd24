#pragma once
// File dialog filters are kept in the classic form, "JPEG Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|...":
// a label and its patterns, each ended by '|'. A toolkit's file dialog reads the patterns from the
// label instead, so the label's parenthesised part is rewritten from the patterns.
#include <string>
#include <vector>

namespace gs {

// One "Label (*.a *.b)" entry per label/pattern pair; "*.*" becomes "*" (every file, with or
// without a dot). A trailing label without patterns is dropped.
std::vector<std::string> nameFiltersOf(const std::string& filter);

}  // namespace gs
