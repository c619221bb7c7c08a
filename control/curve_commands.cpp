// The curve editor commands.
#include "control/curve_commands.h"
#include <string>
#include "editors/curve_editor.h"
#include "editors/editor_host.h"

namespace cmd {

bool curve_name::operator()(tokenizer& args) {
  std::string name;
  args >> name;
  curve_editor* ed = editors_host ? editors_host->editor_on_screen() : nullptr;
  if (ed) ed->set_curve_name(name);
  return true;
}

bool set_curve_editor::operator()(tokenizer& args) {
  std::string name;
  int key = 0;
  args >> name >> key;
  if (key < 2 || key > 8) {
    set_result("bad screen number (valid: 2 to 8)");
    return false;
  }
  if (!editors_host || !editors_host->set_editor_key(name, key)) {
    if (command_result.empty()) set_result("bad editor name");
    return false;
  }
  // the procedure's own commands would leave their answers here: this command answers nothing
  if (command_scripts) command_scripts->call_silently({"update-editor", name, std::to_string(key)});
  command_result.clear();
  return true;
}

}  // namespace cmd
