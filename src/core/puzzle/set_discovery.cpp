#include "puzzle/set_discovery.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/parallel.h"
#include "puzzle/progress_file.h"

void Discover(PuzzleSetList& list, const std::string& folder, const std::string& saveTo) {
  std::vector<platform::FolderEntry> entries = platform::ListFolder(folder, kSetFileSuffix);
  // Sorted by name so the order is the same on every system.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  // Two sets must never share a progress file: of names the system takes for one progress
  // file (on Windows, names that differ only in letter case), the first by name is listed.
  // The sets already listed (from another folder) keep their names.
  std::set<std::string> saveKeys;
  for (const PuzzleSet& listed : list.Sets) saveKeys.insert(platform::FileNameKey(listed.SaveName));
  std::erase_if(entries, [&](const platform::FolderEntry& entry) {
    return !entry.isFile || saveKeys.count(platform::FileNameKey(SaveNameFor(entry.name)));
  });
  // Each file's header and progress are read on every core: with thousands of sets, parsing
  // them is most of the start-up's wait.
  std::vector<PuzzleSet> found(entries.size());
  std::vector<char> valid(entries.size(), 0);
  platform::ForEachInParallel(int(entries.size()), [&](int i) {
    std::optional<PuzzleSet> set = ReadSetFile(folder, entries[std::size_t(i)].name);
    if (!set) return;
    ReadProgress(*set, saveTo);
    found[std::size_t(i)] = std::move(*set);
    valid[std::size_t(i)] = 1;
  });
  // Kept in place, in order, so that thousands of records are never held twice.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (!valid[i] || !saveKeys.insert(platform::FileNameKey(found[i].SaveName)).second) continue;
    if (kept != i) found[kept] = std::move(found[i]);
    ++kept;
  }
  found.resize(kept);
  if (list.Sets.empty())
    list.Sets = std::move(found);
  else
    list.Sets.insert(list.Sets.end(), std::make_move_iterator(found.begin()),
                     std::make_move_iterator(found.end()));
  if (!list.Sets.empty()) {
    list.LastSetIndex = int(list.Sets.size()) - 1;
    list.CurrentSetIndex = std::min(list.CurrentSetIndex, list.LastSetIndex);
  }
}

void Rescan(PuzzleSetList& list, const std::string& gameDir, const std::string& saveTo) {
  WriteAllProgress(list, saveTo);
  list.Sets.clear();
  Discover(list, gameDir, saveTo);
}
