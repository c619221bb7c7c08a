// What a curve editor needs of a curve-generating plug-in: whether its apply wants the editor to
// keep a snapshot to crossfade from and an undo record, the apply itself, and the preview it
// draws over the editor. The plug-ins implement it; the editor reaches the plug-in browser's
// current one through its host.
#pragma once

class curve_editor;
class multi_curve;

class curve_plugin {
 public:
  virtual int wants_crossfade() const = 0;
  virtual int wants_undo() const = 0;
  // apply: writes the plug-in's points into the curve and evaluates it; non-zero when it changed.
  virtual int apply(multi_curve& target) = 0;
  // draw_preview: the plug-in's points as a line strip in the editor's window projection.
  virtual void draw_preview(curve_editor& ed) {}

 protected:
  ~curve_plugin() = default;
};
