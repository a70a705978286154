// The sets of a folder found and read with their progress: what the list of sets is made of at
// start-up and after a rescan.
#pragma once

#include <string>

#include "puzzle/puzzle_set.h"

// Appends every "*.ptro" file in `folder` (as the system matches names), sorted by name, each
// with its progress from saveTo. A file whose progress file a listed set already uses is left
// out, so no two sets share one.
void Discover(PuzzleSetList& list, const std::string& folder, const std::string& saveTo);
// Writes every set's progress, empties the list and discovers again; CurrentSetIndex keeps its
// value unless fewer sets are found.
void Rescan(PuzzleSetList& list, const std::string& gameDir, const std::string& saveTo);
