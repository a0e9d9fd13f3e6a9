#pragma once
// The pictures the last window start's first frame drew, kept in a small file beside the
// preference store (what that frame shows follows the store), so that the next start can have
// them made while the window opens. Only names of pictures the content library knows are read
// back, so a stale or damaged file costs at most some wasted work, never a wrong picture.
#include <string>
#include <vector>

namespace discup {

// The file kept beside the store at storePath; empty for a store in memory, which leaves no file.
std::string firstPicturesPath(const std::string& storePath);
// The names written for this first scene; empty when the file is missing, unreadable, written
// for another scene or not in this form.
std::vector<std::string> readFirstPictures(const std::string& file, const std::string& scene);
// Replaces the file (through a temporary file and a rename); false when it cannot be written or
// `file` is empty, which costs only the head start of the next run.
bool writeFirstPictures(const std::string& file, const std::string& scene, const std::vector<std::string>& names);

}  // namespace discup
