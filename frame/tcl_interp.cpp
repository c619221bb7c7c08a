// The interpreter wrapper, the command registration and the one dispatcher of every command call.
#include "frame/tcl_interp.h"
#include <tcl.h>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>
#include "base/console_sink.h"
#include "base/log.h"
#include "base/rates.h"
#include "base/safe_file.h"
#include "base/tokenizer.h"
#include "base/user_file.h"
#include "stage/command.h"
#include "control/commands.h"
#include "frame/globals.h"
#include "frame/main_loop.h"
#include "frame/run_state.h"
#include "stage/instrument.h"

tcl_interp* interp = nullptr;
double midibpm = 0;
double tapbpm = 0;

static const char* const linked_names[] = {"midibpm", "tapbpm", "timenow", "volume"};

/*
 * exit_command: the program's exit, in place of Tcl's. "exit ?status?" asks the frame to end the
 * run through its own quit (request_exit), and the script calling it stops there: the whole
 * evaluation unwinds, through any catch, as Tcl's own exit would end it. Result: TCL_ERROR while
 * unwinding (the outermost eval turns it into an empty success); a status that is not an integer
 * or more than one argument is an ordinary error and changes nothing.
 */
static int exit_command(ClientData data, Tcl_Interp* ip, int objc, Tcl_Obj* const objv[]) {
  int status = 0;
  if (objc > 2) {
    Tcl_WrongNumArgs(ip, 1, objv, "?returnCode?");
    return TCL_ERROR;
  }
  if (objc == 2 && Tcl_GetIntFromObj(ip, objv[1], &status) != TCL_OK) return TCL_ERROR;
  request_exit(status);
  static_cast<tcl_interp*>(data)->unwinding_exit = true;
  Tcl_CancelEval(ip, nullptr, nullptr, TCL_CANCEL_UNWIND);
  return TCL_ERROR;
}

/*
 * save_file_command: "save-file path text": the scripts' own saves (the settings the quit writes)
 * go through the program's synced save (base/safe_file.h), so a kill leaves either the old file
 * or the new one and nothing but a temporary the next start removes. The text is written as
 * UTF-8. Result: TCL_ERROR "could not save PATH" when it failed.
 */
static int save_file_command(ClientData, Tcl_Interp* ip, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(ip, 1, objv, "path text");
    return TCL_ERROR;
  }
  std::string path = Tcl_GetString(objv[1]);
  int length = 0;
  const char* text = Tcl_GetStringFromObj(objv[2], &length);
  if (save_atomically(path, [&](std::ostream& out) { out.write(text, length); })) return TCL_OK;
  Tcl_SetObjResult(ip, Tcl_NewStringObj(("could not save " + path).c_str(), -1));
  return TCL_ERROR;
}

/*
 * copy_file_command: "copy-file from to": the file's bytes saved to the new name as save-file
 * saves (the set-up script's copies of the factory's files). Result: TCL_ERROR "could not copy
 * FROM to TO" when the file did not read (base/user_file.h: a regular file of a sane size) or
 * the save failed.
 */
static int copy_file_command(ClientData, Tcl_Interp* ip, int objc, Tcl_Obj* const objv[]) {
  if (objc != 3) {
    Tcl_WrongNumArgs(ip, 1, objv, "from to");
    return TCL_ERROR;
  }
  std::string from = Tcl_GetString(objv[1]), to = Tcl_GetString(objv[2]), bytes;
  if (read_file_text(from, bytes) == file_status::ok &&
      save_atomically(to, [&](std::ostream& out) { out << bytes; }))
    return TCL_OK;
  Tcl_SetObjResult(ip, Tcl_NewStringObj(("could not copy " + from + " to " + to).c_str(), -1));
  return TCL_ERROR;
}

tcl_interp::tcl_interp() {
  log_file << "*** creating Tcl interpreter ***" << std::endl;
  Tcl_FindExecutable(nullptr);  // Tcl 8.6 wants its library located before the first interpreter
  handle = Tcl_CreateInterp();
  if (!handle) {
    log_file << "!!! Could not create Tcl interpreter !!!" << std::endl;
    exit_program(1);
  }
  Tcl_Init(handle);  // without the library scripts the core commands still work
  Tcl_CreateObjCommand(handle, "exit", exit_command, this, nullptr);
  Tcl_CreateObjCommand(handle, "save-file", save_file_command, nullptr, nullptr);
  Tcl_CreateObjCommand(handle, "copy-file", copy_file_command, nullptr, nullptr);
  eval("source factory/setup-user-dir.tcl");
  log_restored_files();
  loop_script = keep("loop");
  log_file << "+++ created Tcl interpreter +++" << std::endl;
}

/*
 * log_restored_files: the set-up script counts the missing files it copied into user/ and answers
 * the user files it found empty or unreadable and copied anew from the factory. Side effects: a
 * line of the count (none when nothing was missing, as at every start but the first) naming
 * user/ in full, so the log tells which folder a start filled; one log line per restored file.
 */
void tcl_interp::log_restored_files() {
  if (result_code != TCL_OK) return;  // a missing script fails quietly
  int copied = 0;
  Tcl_Obj* copied_var = Tcl_GetVar2Ex(handle, "copied_from_factory", nullptr, TCL_GLOBAL_ONLY);
  if (copied_var && Tcl_GetIntFromObj(nullptr, copied_var, &copied) == TCL_OK && copied > 0) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(user_data_dir, ec);
    log_file << "+++ copied " << copied << " shipped files into " << (ec ? user_data_dir : folder.string())
             << " +++" << std::endl;
  }
  int count = 0;
  const char** names = nullptr;
  if (Tcl_SplitList(handle, result.c_str(), &count, &names) != TCL_OK) return;
  for (int i = 0; i < count; ++i)
    log_file << "!!! " << names[i] << " was empty or unreadable: kept as " << names[i]
             << ".bad and restored from the factory !!!" << std::endl;
  Tcl_Free((char*)names);
}

tcl_interp::~tcl_interp() {
  if (command_scripts == this) command_scripts = nullptr;
  if (!handle) return;
  for (Tcl_Obj* script : kept) Tcl_DecrRefCount(script);
  kept.clear();
  for (const char* name : linked_names) Tcl_UnlinkVar(handle, name);
  Tcl_DeleteInterp(handle);
  handle = nullptr;
  log_file << "--- destroyed tcl interpreter ---" << std::endl;
}

// run: one evaluation; the outermost one ends a script's exit as an empty success.
int tcl_interp::run(Tcl_Obj* script) {
  ++depth;
  int code = Tcl_EvalObjEx(handle, script, 0);
  if (--depth == 0 && unwinding_exit) {
    unwinding_exit = false;
    Tcl_ResetResult(handle);
    code = TCL_OK;
  }
  return result_code = code;
}

tcl_interp& tcl_interp::eval(const std::string& text) {
  Tcl_Obj* script = Tcl_NewStringObj(text.data(), (int)text.size());
  Tcl_IncrRefCount(script);
  run(script);
  result = Tcl_GetStringResult(handle);
  Tcl_DecrRefCount(script);
  return *this;
}

Tcl_Obj* tcl_interp::keep(const std::string& text) {
  Tcl_Obj* script = Tcl_NewStringObj(text.data(), (int)text.size());
  Tcl_IncrRefCount(script);
  kept.push_back(script);
  return script;
}

int tcl_interp::eval_kept(Tcl_Obj* script) { return run(script); }

void tcl_interp::update_var(const char* name) { Tcl_UpdateLinkedVar(handle, name); }

void tcl_interp::setup() {
  add_commands(handle);
  Tcl_LinkVar(handle, "midibpm", (char*)&midibpm, TCL_LINK_DOUBLE);
  Tcl_LinkVar(handle, "tapbpm", (char*)&tapbpm, TCL_LINK_DOUBLE);
  Tcl_LinkVar(handle, "timenow", (char*)&timenow, TCL_LINK_DOUBLE);
  Tcl_LinkVar(handle, "volume", (char*)&volume, TCL_LINK_FLOAT);
  command_scripts = this;
}

void tcl_interp::call_silently(const std::vector<std::string>& words) { call(words); }

int tcl_interp::call_words(const std::vector<std::string>& words, std::string& answer) {
  std::vector<Tcl_Obj*> objs;
  for (const std::string& w : words) {
    objs.push_back(Tcl_NewStringObj(w.data(), (int)w.size()));
    Tcl_IncrRefCount(objs.back());
  }
  ++depth;
  int code = objs.empty() ? TCL_OK : Tcl_EvalObjv(handle, (int)objs.size(), objs.data(), TCL_EVAL_GLOBAL);
  // a procedure that called exit ends as an empty success, as a script does (run)
  if (--depth == 0 && unwinding_exit) {
    unwinding_exit = false;
    Tcl_ResetResult(handle);
    code = TCL_OK;
  }
  answer = objs.empty() ? "" : Tcl_GetStringResult(handle);
  for (Tcl_Obj* o : objs) Tcl_DecrRefCount(o);
  return code;
}

std::string tcl_interp::call(const std::vector<std::string>& words) {
  std::string answer;
  return call_words(words, answer) == TCL_OK ? answer : "";
}

void tcl_interp::call_showing_error(const std::vector<std::string>& words) {
  std::string answer;
  if (call_words(words, answer) != TCL_ERROR) return;
  console_print(answer.substr(0, answer.find('\n')), console_sink::red);
}

/*
 * run_command: the Tcl procedure of all 39 commands. The client data is the command's index in
 * the command list. Clears command_result, hands the words after the command's name to the
 * command as a word list, and makes command_result the Tcl result. Result: TCL_OK always, so a
 * script never sees a Tcl error from a command; an empty entry leaves the result untouched.
 */
static int run_command(ClientData data, Tcl_Interp* ip, int objc, Tcl_Obj* const objv[]) {
  command* c = cmdlist ? cmdlist->at((int)(intptr_t)data) : nullptr;
  if (!c) return TCL_OK;
  command_result.clear();
  want_redraw();  // a command may change anything the screen shows
  std::vector<std::string> words;
  words.reserve(objc > 1 ? objc - 1 : 0);
  for (int i = 1; i < objc; ++i) {
    int length = 0;
    const char* s = Tcl_GetStringFromObj(objv[i], &length);
    words.emplace_back(s, length);
  }
  tokenizer args(words);
  try {
    (*c)(args);
  } catch (const std::exception& e) {
    // unwinding through the interpreter's C frames would end the program
    log_file << "!!! " << c->long_name << ": " << e.what() << " !!!" << std::endl;
  }
  // copied, not static: a nested command may change command_result before Tcl reads it
  Tcl_SetObjResult(ip, Tcl_NewStringObj(command_result.data(), (int)command_result.size()));
  return TCL_OK;
}

void add_commands(Tcl_Interp* ip) {
  for (command* c : script_commands) {
    if (!c) continue;
    int index = cmdlist->ncmds;
    cmdlist->add(c);
    ClientData data = (ClientData)(intptr_t)index;
    Tcl_CreateObjCommand(ip, c->long_name.c_str(), run_command, data, nullptr);
    Tcl_CreateObjCommand(ip, c->short_name.c_str(), run_command, data, nullptr);
  }
  log_file << "+++ added " << cmdlist->ncmds << " tir commands to the Tcl interpreter +++" << std::endl;
}
