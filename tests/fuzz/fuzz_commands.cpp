// Every script command with random argument lists, in the whole program's world: each line of the
// input is a Tcl list whose first word names the command (its long or short name; any other word
// picks one of the table by its bytes) and whose other words are the arguments, called as a
// script calls it. A command never raises a Tcl error, and after each call one buffer is
// rendered whose samples must all be numbers. The mutator works mostly on whole words (a number
// at an edge, a command's name, a word of the input in another place), so a call stays a call
// whose one argument went wrong.
#include <tcl.h>
#include <cstdlib>
#include <random>
#include <string>
#include "control/commands.h"
#include "frame/tcl_interp.h"
#include "fuzz_support.h"
#include "world_support.h"

// The most calls one input makes, and the most words of a call.
static const int max_calls = 16, max_words = 12;

// command_name: the name a call's first word stands for: a name of the table as it is, any other
// word the long or short name of the row its bytes pick.
static std::string command_name(const std::string& word) {
  for (const command_row& r : command_table)
    if (word == r.long_name || word == r.short_name) return word;
  unsigned h = 0;
  for (unsigned char c : word) h = h * 31 + c;
  const command_row& r = command_table[h % num_commands];
  return h & 1 ? r.short_name : r.long_name;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::world();
  std::string text = fuzz::text(data, size);
  int calls = 0;
  for (size_t at = 0; at < text.size() && calls < max_calls;) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    int count = 0;
    const char** words = nullptr;
    if (Tcl_SplitList(nullptr, line.c_str(), &count, &words) != TCL_OK) continue;
    if (count > 0) {
      ++calls;
      std::vector<Tcl_Obj*> objv;
      objv.push_back(Tcl_NewStringObj(command_name(words[0]).c_str(), -1));
      for (int i = 1; i < count && i < max_words; ++i) objv.push_back(Tcl_NewStringObj(words[i], -1));
      for (Tcl_Obj* o : objv) Tcl_IncrRefCount(o);
      lock_world();
      int code = Tcl_EvalObjv(interp->handle, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
      unlock_world();
      for (Tcl_Obj* o : objv) Tcl_DecrRefCount(o);
      // the commands answer their refusals; none raises an error
      if (code != TCL_OK) std::abort();
      fuzz::render_checked();
    }
    Tcl_Free(reinterpret_cast<char*>(words));
  }
  fuzz::settle();
  return 0;
}

// The words a mutation puts in place of another: the edges of what a number can be, and the
// shapes of an empty or a list argument.
static const char* const edge_words[] = {"nan", "-nan", "inf", "-inf", "1e39", "-1e39", "1e-45", "0", "-0", "-1",
                                         "1", "2147483647", "2147483648", "-2147483649", "0.5", "1e6", ".", "{}",
                                         "{1 2 3}", "{nan}", "{0.5 inf}", "x"};

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  std::minstd_rand rng(seed);
  if (rng() % 4 == 0) return LLVMFuzzerMutate(data, size, max_size);
  // the words, each with the separator after it (a blank or a line end)
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    word += static_cast<char>(data[i]);
    if (data[i] == ' ' || data[i] == '\n') words.push_back(word), word.clear();
  }
  if (!word.empty()) words.push_back(word + "\n");
  if (words.empty()) return LLVMFuzzerMutate(data, size, max_size);
  size_t at = rng() % words.size();
  char end = words[at].back() == '\n' ? '\n' : ' ';
  unsigned op = rng() % 8;
  if (op < 4) {  // an edge of a number
    words[at] = std::string(edge_words[rng() % (sizeof edge_words / sizeof *edge_words)]) + end;
  } else if (op == 4) {  // a command's name
    const command_row& r = command_table[rng() % num_commands];
    words[at] = std::string(rng() % 2 ? r.long_name : r.short_name) + end;
  } else if (op < 7) {  // another word of the input, here too
    words[at] = words[rng() % words.size()];
    words[at].back() = end;
  } else if (words.size() > 1) {  // a word less
    words.erase(words.begin() + static_cast<long>(at));
  }
  std::string out;
  for (const std::string& w : words) out += w;
  if (out.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::copy(out.begin(), out.end(), data);
  return out.size();
}
