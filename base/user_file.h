// Reading the user's files without trusting them. A name that comes from a file, a script or a
// command must be a plain file name, so that it cannot reach outside the user folder; a file is
// read whole into memory only when it is a regular file of a sane size, so that a device, a fifo
// or a huge file cannot hang start-up; and a file that exists but did not read is moved aside as
// "<name>.bad", so that no later save can overwrite the user's data with what the failed load
// left, and the factory's file of that name, when there is one, takes its place.
#pragma once
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>

// plain_file_name: not empty, no '/' or '\', no "..", no control character, at most 255 bytes.
bool plain_file_name(const std::string& name);

// The largest file a reader takes: far more than any file of the program holds.
const std::size_t max_user_file_bytes = 16u << 20;

enum class file_status {
  ok,         // read whole
  missing,    // could not be opened
  not_a_file, // a folder, a device or a fifo: never read
  too_large,  // larger than the limit
};

/*
 * read_file_text: the whole file at path into text, when it is a regular file of at most limit
 * bytes. Result: the status; text is empty unless ok. Logs "!!! not a file: PATH !!!" or
 * "!!! file too large: PATH !!!" for those two cases; a missing file is silent.
 */
file_status read_file_text(const std::string& path, std::string& text,
                           std::size_t limit = max_user_file_bytes);

// open_file_text: read_file_text into a string stream for the readers that parse by words.
file_status open_file_text(const std::string& path, std::istringstream& in,
                           std::size_t limit = max_user_file_bytes);

/*
 * set_aside_damaged: for a file of the user folder that exists but did not read: renames
 * user_data_dir + name to the same path + ".bad" (replacing an older one), then copies
 * factory_data_dir + name in its place when the factory has that file.
 * Result: true when a factory copy is now in place, so the caller may read once more.
 * Logs "!!! damaged file PATH kept as PATH.bad !!!" and "+++ restored PATH from the factory +++".
 */
bool set_aside_damaged(const std::string& name);

/*
 * restore_from_factory: copies factory_data_dir + name to user_data_dir + name through a
 * temporary file. Result: false (nothing changed) when the factory has no such file or the copy
 * failed.
 */
bool restore_from_factory(const std::string& name);

enum class load_result {
  loaded,   // the file (or the factory's copy that replaced it) read
  missing,  // no such file, or not a regular file: nothing was read
  damaged,  // the file did not read, was kept aside, and no factory copy read in its place
};

/*
 * load_user_file: the reader's frame around parse: reads user_data_dir + name, of at most limit
 * bytes (a reader whose files grow with what the user makes, as the drones file does, gives its
 * own), and hands its text to parse, which returns whether the whole file was good. A file that
 * exists but does not parse, or is too large to read, logs "!!! bad WHAT file: PATH !!!" and goes
 * through set_aside_damaged; a restored factory copy is parsed once more. parse must leave its
 * owner unchanged when it fails (or leave what a good file gives), because the owner may be saved
 * over the file later.
 */
load_result load_user_file(const std::string& name, const char* what,
                           const std::function<bool(std::istringstream&)>& parse,
                           std::size_t limit = max_user_file_bytes);
