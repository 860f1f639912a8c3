#pragma once
// Every content table and map is read and checked when the program starts,
// before the first frame, so that a bad file stops the run at once with the
// file, the record and the field named (and exit 2), not later when a scene
// that needs it loads.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

/// The content folder the program was built with.
std::filesystem::path contentDir();

/// Reads every data table (`data/*.json`) and map (`maps/*.json`) under
/// `dir` with its own loader; a table no loader claims is still read as
/// JSON. One message per bad file ("file: record: field ...: what is
/// wrong"); empty when all are sound.
std::vector<std::string> validate(const std::filesystem::path& dir);

/// validate(contentDir()), throwing a std::runtime_error with every
/// message, one a line, when any file is bad.
void validateAll();

}  // namespace content
