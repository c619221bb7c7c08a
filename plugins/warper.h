// The XY warper reshapes the curve being edited through two transfer curves, one for x and one for
// y: each evaluated point is placed in the curve's bounding box as -1 to 1 on each axis, passed
// through that axis's transfer curve and put back into the same box (so y = x from (-1, -1) to
// (1, 1) changes nothing, and y = -x on x mirrors the curve left to right). The transfer curves
// ("warpx.crv", "warpy.crv") are edited on the warper's own editor, reached with "Edit" and left
// with "Go back". It has no parameters, no parameter file and no preview, and the warped curve
// keeps its name.
//
// With Auto apply on, every edit of a transfer curve warps the curve the user came from at once,
// and what it warps is that curve as it was when "Edit" was pressed: each edit shows the warp of
// the one curve, rather than warping the last result again and again.
#pragma once
#include <vector>
#include "editors/curve_editor.h"
#include "editors/curve_listener.h"
#include "plugins/editor_trip.h"
#include "plugins/plugin.h"
#include "sound/solver.h"

class warper;

/*
 * warp_curve: the curve's evaluated points through the transfer solvers inside its bounding box
 * into out. Result: false (out as it was) for a curve of fewer than two points. A box of zero
 * width (height) puts every x (y) at -1 before the transfer.
 */
bool warp_curve(const multi_curve& c, solver& sx, solver& sy, std::vector<xy>& out);

// The listener of both transfer curves: the solvers read them again, and with Auto apply on the
// curve the user came from is warped.
class warp_listener : public curve_listener {
 public:
  warper* owner = nullptr;  // set at set-up
  void edited(curve_editor* ed, int item) override;
};

class warper : public plugin {
 public:
  multi_curve warp_x, warp_y;       // "warpx.crv", "warpy.crv"
  int x_loaded = 0, y_loaded = 0;   // they read: they are written back
  ::solver solver_x, solver_y;
  warp_listener warp_lis;
  curve_editor warp_editor;         // "warp.ed": warp_x, then warp_y
  editor_trip trip;                 // "Edit" / "Go back"
  multi_curve warp_source;          // the curve the user came from, as it was at "Edit"

  warper();
  // ~warper: the transfer curves back into their files (when they read or have vertices).
  ~warper() override;

  void setup() override;
  // render: the warp of the picked curve of the editor on screen.
  void render() override;
  void draw_preview(curve_editor& ed) override {}
  // apply: the warp of the target itself, thinned, keeping its name. Result: 0 (untouched) for a
  // curve of fewer than two points.
  int apply(multi_curve& target) override;
  // clicked: "Edit" goes to the transfer curves' editor (keeping the curve it came from to warp)
  // and back; Apply applies.
  void clicked(button& b) override;
  // warp_back: with Auto apply on, the picked curve of the editor the user came from becomes the
  // warp of warp_source, without a snapshot or an undo record; its sound follows.
  void warp_back();
  // reset_edit_button: "Edit" again (an instrument or another editor was chosen).
  void reset_edit_button() { trip.reset(); }
};
