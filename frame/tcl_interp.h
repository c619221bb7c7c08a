// The one embedded Tcl interpreter. Everything scriptable goes through it: the start-up and quit
// scripts, the procedure `loop` once per rendered buffer, the MIDI procedures, the scripts of the
// menu and the settings screen, and every line typed into the console. The program registers its
// 39 script commands under their long and short names with one dispatcher, and links four of its
// own variables into the interpreter so scripts read and write them directly.
#pragma once
#include <string>
#include <vector>
#include "stage/command.h"

struct Tcl_Interp;
struct Tcl_Obj;

class tcl_interp final : public script_runner {
 public:
  Tcl_Interp* handle = nullptr;  // the interpreter; never null once constructed
  std::string result;            // the result text of the last evaluation
  int result_code = 0;           // its Tcl return code; 0 until the first evaluation
  std::vector<Tcl_Obj*> kept;    // scripts made by keep, released with the interpreter
  Tcl_Obj* loop_script = nullptr;  // "loop", evaluated once per rendered buffer; kept
  int depth = 0;                 // evaluations in progress through eval and eval_kept
  bool unwinding_exit = false;   // a script's exit is unwinding the evaluation in progress

  /*
   * tcl_interp: creates the interpreter, puts the program's exit in place of Tcl's (which would
   * end the process on the spot, without the quit's saves or the exit report: see exit_command),
   * gives the scripts the program's synced saves ("save-file path text", "copy-file from to")
   * and sources "factory/setup-user-dir.tcl", which prepares user/ before any other file is read
   * (a missing script fails quietly) and logs how many missing files it copied into user/ and the
   * user files it restored from the factory (log_restored_files). Logs "*** creating Tcl
   * interpreter ***" and "+++ created Tcl interpreter +++"; when the interpreter cannot be made,
   * logs "!!! Could not create Tcl interpreter !!!" and ends the run with status 1.
   */
  tcl_interp();
  // ~tcl_interp: unlinks the variables, deletes the interpreter, logs "--- destroyed tcl interpreter ---".
  ~tcl_interp();

  /*
   * setup: registers the 39 script commands (add_commands), then links midibpm, tapbpm and
   * timenow as doubles and volume as a float, and becomes the commands' command_scripts. Called
   * once, before the start-up scripts.
   */
  void setup();

  // log_restored_files: logs the count of files the set-up script copied (its variable
  // copied_from_factory) and the files it restored (its answer).
  void log_restored_files();

  // eval: evaluates the text; result and result_code keep the outcome. Nothing is logged or shown.
  // A script that calls exit stops there, and its evaluation ends as an empty success.
  tcl_interp& eval(const std::string& text);

  // keep: a script object made once and held until the interpreter goes, so the interpreter
  // keeps its compiled form between evaluations. For scripts run once per audio buffer.
  Tcl_Obj* keep(const std::string& text);
  // eval_kept: evaluates a kept script; sets result_code but not result (per-buffer callers
  // ignore the answer, and copying it could allocate on the render path).
  int eval_kept(Tcl_Obj* script);

  // call_silently: the commands' door to the interpreter (installed by setup): the words are the
  // objects of one call, so nothing in them is substituted.
  void call_silently(const std::vector<std::string>& words) override;
  std::string call(const std::vector<std::string>& words) override;
  void call_showing_error(const std::vector<std::string>& words) override;

  // update_var: tells the interpreter that the program wrote the linked variable of that name.
  void update_var(const char* name);

 private:
  int run(Tcl_Obj* script);
  // call_words: the words as the objects of one call. Result: the Tcl return code, with the
  // result text (an error's message after an error) in answer.
  int call_words(const std::vector<std::string>& words, std::string& answer);
};

extern tcl_interp* interp;

// The linked variables that have no other owner yet (timenow is the main loop's, volume the
// microtonal keyboard's).
extern double midibpm;  // the MIDI clock's tempo
extern double tapbpm;   // the tap display's tempo

/*
 * add_commands: appends every command object of the command table to the command list in index
 * order and creates two Tcl commands for each (long and short name) with run_command as procedure
 * and the index as client data. Logs "added command: ..." per command, then "+++ added N tir
 * commands to the Tcl interpreter +++".
 */
void add_commands(Tcl_Interp* ip);
