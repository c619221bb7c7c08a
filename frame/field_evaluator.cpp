// Field texts evaluated through the interpreter.
#include "frame/field_evaluator.h"
#include <tcl.h>
#include "frame/console.h"
#include "frame/tcl_interp.h"

static tcl_field_evaluator the_field_evaluator;

void install_field_evaluator() { field_evaluator = &the_field_evaluator; }

/*
 * refuse: the answer is the error; its first line goes to the console in red. Tcl's error says
 * what went wrong first and where after; the folded console shows one line, and with them all
 * printed that would be the least useful one. Side effects: a console line.
 */
static bool refuse(std::string& result, const std::string& why) {
  result = why;
  if (cons) *cons << console_red << why.substr(0, why.find('\n')) << '\n';
  return false;
}

/*
 * evaluate: splits the word as a Tcl list; exactly one element runs "eval-expression" with that
 * element as its argument (no substitution happens on the way).
 * Side effects: whatever eval-expression does; a refusal or error line in the console.
 */
bool tcl_field_evaluator::evaluate(const std::string& word, std::string& result) {
  if (!interp) return refuse(result, "no interpreter to evaluate " + word);
  Tcl_Interp* ip = interp->handle;
  Tcl_Obj* list = Tcl_NewStringObj(word.data(), (int)word.size());
  Tcl_IncrRefCount(list);
  int count = 0;
  Tcl_Obj** elements = nullptr;
  if (Tcl_ListObjGetElements(nullptr, list, &count, &elements) != TCL_OK || count != 1) {
    Tcl_DecrRefCount(list);
    return refuse(result, "bad value: " + word);
  }
  Tcl_Obj* objv[2] = {Tcl_NewStringObj("eval-expression", -1), elements[0]};
  Tcl_IncrRefCount(objv[0]);
  Tcl_IncrRefCount(objv[1]);
  int code = Tcl_EvalObjv(ip, 2, objv, TCL_EVAL_GLOBAL);
  result = Tcl_GetStringResult(ip);
  Tcl_DecrRefCount(objv[0]);
  Tcl_DecrRefCount(objv[1]);
  Tcl_DecrRefCount(list);
  if (code != TCL_OK) return refuse(result, result);
  return true;
}
