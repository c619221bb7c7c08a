// Saving a file so that a crash never leaves it half-written: the text goes to a temporary file
// beside it, which is renamed over the old file only once it was written and closed without error.
#pragma once
#include <functional>
#include <ostream>
#include <string>

// save_atomically: writes through the writer into path + ".tmp", then renames it to path.
// Returns false (old file untouched, temporary removed) when any step fails.
bool save_atomically(const std::string& path, const std::function<void(std::ostream&)>& writer);
