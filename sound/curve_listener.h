// How an edit in a curve editor reaches the object that owns the curve. The owner registers each
// curve with its editor together with a listener; the editor tells the listener when the user
// picks the curve and after every change, and the listener re-reads the curve into whatever
// plays it. The interface lives with the sound engine because its owners (delays, compressors,
// oscillators, modulators) do; the editor is only named here.
#pragma once

class curve_editor;

class curve_listener {
 public:
  // selected: the item was picked or a drag on it started.
  virtual void selected(int item) {}
  // edited: the item's curve was changed by the editor.
  virtual void edited(curve_editor* editor, int item) {}
  virtual ~curve_listener() = default;
};
