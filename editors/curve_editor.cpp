// The curve editor's items, hit test and picking, its undo and redo, the notification of its
// listeners and its settings file.
#include "editors/curve_editor.h"
#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include "base/console_sink.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/safe_file.h"
#include "base/user_file.h"
#include "widgets/viewport.h"

hit_chooser* curve_hit_chooser = nullptr;
curve_editor* octave_shift_editor = nullptr;
beat2value_listener* octave_shift_curve_listener = nullptr;
curve_editor* delay_editor = nullptr;
delay_listener* delay_listeners[4] = {};
curve_editor* compressor_editor = nullptr;
compressor_listener* compressor_listeners[2] = {};
curve_editor* drone_modulation_editor = nullptr;
beat2value_listener* drone_am_listener = nullptr;
beat2value_listener* drone_fm_listener = nullptr;

std::string hit_text(const curve_hit& h) {
  static const char* const kinds[] = {" nothing", " vertex", " L-tangent", " R-tangent"};
  std::string s = h.curve ? h.curve->name : std::string();
  s += (h.what >= 0 && h.what <= 3) ? kinds[h.what] : kinds[0];
  return s + " " + std::to_string(h.id);
}

std::ostream& operator<<(std::ostream& out, const curve_hit& h) { return out << hit_text(h); }

void take_shape(multi_curve& c, const multi_curve& shape) {
  float r = c.r, g = c.g, b = c.b;
  c = shape;
  c.set_color(r, g, b);
}

curve_editor::curve_editor(const std::string& settings, const std::string& help_file)
    : helptext(help_file) {
  load_settings(settings);
  overlay = 0;
  moving = 0;
  drag_hit.clear();
  clear_todo();
}

curve_editor::~curve_editor() { save_settings(); }

// What keys 7 to 18 of a settings file hold.
struct editor_options {
  int carry_tangents = 0, mirror_tangents = 0, sine_enabled = 0, label_vertex = 0;
  editor_labels labels;
  int fft_enabled = 0, samples_enabled = 0;
  float hz = 0;
  int nperiods = 0, is_waveform_editor = 0, draw_curve_only = 0, sustain_editing = 0;
};

static bool read_options(std::istream& in, editor_options& o) {
  std::string key;
  if (!(in >> key >> o.carry_tangents >> key >> o.mirror_tangents)) return false;
  if (!(in >> key >> o.sine_enabled >> key >> o.label_vertex)) return false;
  if (!load_editor_labels(o.labels, in)) return false;
  if (!(in >> key >> o.fft_enabled >> key >> o.samples_enabled >> key >> o.hz)) return false;
  if (!(in >> key >> o.nperiods >> key >> o.is_waveform_editor)) return false;
  if (!(in >> key >> o.draw_curve_only >> key >> o.sustain_editing)) return false;
  return std::isfinite(o.hz);
}

/*
 * load_settings: reads user/ + file name. A file is taken whole or not at all: a damaged one
 * (cut off, garbage, a value out of reach) is kept aside as .bad and the factory's copy read in
 * its place; when none reads, the editor keeps its defaults and remembers no file name, so
 * nothing is written at exit.
 * Side effects: log "<<< loading curve editor settings from: PATH, done >>>", or
 * "!!! cannot open curve editor settings from: NAME !!!", or the damaged file's lines; the
 * screen's name, view, chunks, snap mode (shown in the menu), options and labels.
 */
bool curve_editor::load_settings(const std::string& file_name) {
  view_settings v;
  editor_options o;
  auto parse = [&](std::istringstream& in) {
    v = view_settings();
    o = editor_options();
    return read_view_settings(in, v) && read_options(in, o);
  };
  load_result r = load_user_file(file_name, "curve editor settings", parse);
  if (r == load_result::missing) {
    log_file << "!!! cannot open curve editor settings from: " << file_name << " !!!" << std::endl;
    return false;
  }
  if (r == load_result::damaged) return false;
  settings_file = file_name;
  apply_view_settings(v);
  carry_tangents = o.carry_tangents;
  mirror_tangents = o.mirror_tangents;
  sine_enabled = o.sine_enabled;
  label_vertex = o.label_vertex;
  labels.splice(labels.end(), o.labels);
  fft_enabled = o.fft_enabled;
  samples_enabled = o.samples_enabled;
  hz = o.hz;
  nperiods = o.nperiods;
  is_waveform_editor = o.is_waveform_editor;
  draw_curve_only = o.draw_curve_only;
  sustain_editing = o.sustain_editing;
  samples.setup(hz, nperiods);
  calc_visual_params();
  log_file << "<<< loading curve editor settings from: " << user_data_dir + file_name << ", done >>>"
           << std::endl;
  return true;
}

void curve_editor::write_settings(std::ostream& out) {
  out.unsetf(std::ios::floatfield);
  out.precision(6);
  basic_editor::save_settings(out);
  out << "carry_tangents " << carry_tangents << '\n';
  out << "mirror_tangents " << mirror_tangents << '\n';
  out << "sine_enabled " << sine_enabled << '\n';
  out << "label_vertex " << label_vertex << '\n';
  remove_temporary_labels(labels);
  save_editor_labels(labels, out);
  out << "fft_enabled " << fft_enabled << '\n';
  out << "samples_enabled " << samples_enabled << '\n';
  out << "hz " << hz << '\n';
  out << "nperiods " << nperiods << '\n';
  out << "is_waveform_editor " << is_waveform_editor << '\n';
  out << "draw_curve_only " << draw_curve_only << '\n';
  out << "sustain_editing " << sustain_editing << '\n';
}

/*
 * save_settings: writes the remembered settings file through a temporary file.
 * Side effects: logs "-- destroyed curve editor: NAME ---", or "cannot save " and the file name
 * when nothing was remembered or the file cannot be written (the old file stays).
 */
void curve_editor::save_settings() {
  if (settings_file.empty() ||
      !save_atomically(user_data_dir + settings_file, [this](std::ostream& o) { write_settings(o); })) {
    log_file << "cannot save " << settings_file << std::endl;
    return;
  }
  log_file << "-- destroyed curve editor: " << name << " ---" << std::endl;
}

void curve_editor::add(multi_curve* curve, curve_listener* listener) {
  items.push_back({curve, listener});
  if (items.size() == 1 && curve) {
    shapeform = curve->shapeform;
    if (samples_enabled) samples.compute(*curve);
  }
}

bool curve_editor::content_box(box<float>& b) const {
  bool any = false;
  for (const curve_item& it : items) {
    if (!it.curve) continue;
    for (const std::vector<xy>* v : {&it.curve->vertices, &it.curve->left_tangents, &it.curve->right_tangents})
      for (const xy& p : *v) {
        float wx, wy;
        obj2win(p.x, p.y, wx, wy);
        if (!std::isfinite(wx) || !std::isfinite(wy)) continue;
        if (!any) {
          b.left = b.right = wx;
          b.bottom = b.top = wy;
          any = true;
        }
        b.left = std::min(b.left, wx);
        b.right = std::max(b.right, wx);
        b.bottom = std::min(b.bottom, wy);
        b.top = std::max(b.top, wy);
      }
  }
  return any;
}

multi_curve* curve_editor::get_curve(int i) const {
  if (i < 0 || i >= num_items()) return nullptr;
  return items[i].curve;
}

/*
 * prepare_hit: the tangent offsets and lengths of the hit's vertex, then the pointer goes onto
 * the point hit, so a following drag starts exactly there.
 */
void curve_editor::prepare_hit(curve_hit& h) {
  multi_curve* c = get_curve(h.item);
  if (!c || h.id < 0 || h.id >= c->num_vertices()) return;
  float vx = 0, vy = 0, lx = 0, ly = 0, rx = 0, ry = 0;
  c->get_vertex(h.id, vx, vy);
  c->get_left_tangent(h.id, lx, ly);
  c->get_right_tangent(h.id, rx, ry);
  h.left_x = lx - vx;
  h.left_y = ly - vy;
  h.right_x = rx - vx;
  h.right_y = ry - vy;
  h.left_len = std::sqrt(h.left_x * h.left_x + h.left_y * h.left_y);
  h.right_len = std::sqrt(h.right_x * h.right_x + h.right_y * h.right_y);
  if (h.what == curve_hit::left_tangent) warp_mouse(lx, ly);
  else if (h.what == curve_hit::right_tangent) warp_mouse(rx, ry);
  else warp_mouse(vx, vy);
}

/*
 * nearest_hits: the hits a press is meant for. The nearest to the mouse takes it; hits as near
 * as that one, within a pixel, tie with it (points that lie on each other, or a mouse right
 * between two). Of tied points of several curves, those of the curve edited last win, and
 * before that curve is among them, those of the curve drawn on top (the last item). What is
 * left is one curve's: its vertex and the handles folded onto it still ask. The survivors stay
 * in test order. Without this, every handle within D of a vertex, and every curve laid over
 * another, would turn a press on a vertex into a question.
 */
static void nearest_hits(std::vector<curve_hit>& hits, const std::vector<float>& dist, float pixel,
                         int last_edited) {
  float nearest = *std::min_element(dist.begin(), dist.end());
  std::vector<curve_hit> tied;
  int top = -1;
  bool last_among = false;
  for (size_t k = 0; k < hits.size(); ++k) {
    if (dist[k] - nearest > pixel) continue;
    tied.push_back(hits[k]);
    top = std::max(top, hits[k].item);
    last_among = last_among || hits[k].item == last_edited;
  }
  int winner = last_among ? last_edited : top;
  tied.erase(std::remove_if(tied.begin(), tied.end(), [&](const curve_hit& h) { return h.item != winner; }),
             tied.end());
  hits.swap(tied);
}

/*
 * hittest: every vertex, then every left and every right tangent of each item in turn within
 * the hit distance D of the mouse (window units). The left handle of the first vertex and the
 * right handle of the last sit on their vertices and are never hit; in the delete-vertex mode
 * only vertices count. Of those, the nearest takes the press (nearest_hits); when several tie,
 * the curve picker opens over them.
 * Result: the hit taken (now the picked hit), or a cleared hit. A hit just chosen in the picker
 * is returned without a test.
 * Side effects: hits (the candidates), the picked hit, the pointer warped onto the hit taken.
 */
curve_hit curve_editor::hittest() {
  if (picked_from_picker) {
    picked_from_picker = 0;
    return picked_hit;
  }
  hits.clear();
  hit_distances.clear();
  const float mx = win.mousex, my = win.mousey, d2 = win.handle_radius_sq;
  for (int i = 0; i < num_items(); ++i) {
    multi_curve* c = items[i].curve;
    if (!c) continue;
    int n = c->num_vertices();
    const std::vector<xy>* lists[] = {&c->vertices, &c->left_tangents, &c->right_tangents};
    for (int what = curve_hit::vertex; what <= curve_hit::right_tangent; ++what) {
      const std::vector<xy>& v = *lists[what - 1];
      if (mode == deleting_vertex && what != curve_hit::vertex) break;
      for (int j = 0; j < n && j < static_cast<int>(v.size()); ++j) {
        if (what == curve_hit::left_tangent && j == 0) continue;
        if (what == curve_hit::right_tangent && j == n - 1) continue;
        float wx, wy;
        obj2win(v[j].x, v[j].y, wx, wy);
        float dx = wx - mx, dy = wy - my, dd = dx * dx + dy * dy;
        if (dd <= d2) {
          hits.emplace_back(c, i, what, j);
          hit_distances.push_back(std::sqrt(dd));
        }
      }
    }
  }
  if (hits.size() > 1) nearest_hits(hits, hit_distances, win.per_pixel_x, last_edited);
  if (hits.size() == 1) {
    picked_hit = hits[0];
    prepare_hit(picked_hit);
    return picked_hit;
  }
  picked_hit.clear();
  if (hits.size() > 1 && curve_hit_chooser) curve_hit_chooser->open(*this);
  return curve_hit();
}

/*
 * pick_hit: the curve picker's choice, hit i of the last test, becomes the picked hit, is
 * announced ("Picked " + the hit, green) and carries the current mode on. A choice that no
 * longer names a point of its curve (a script changed it while the picker was open) is dropped.
 */
void curve_editor::pick_hit(int i) {
  if (i < 0 || i >= static_cast<int>(hits.size())) return;
  curve_hit h = hits[i];
  multi_curve* c = get_curve(h.item);
  if (!c || c != h.curve || h.id < 0 || h.id >= c->num_vertices()) return;
  picked_hit = h;
  prepare_hit(picked_hit);
  notify_selected(h.item);
  picked_from_picker = 1;
  console_print("Picked " + hit_text(picked_hit), console_sink::green);
  switch (mode) {
    case picking:
      picked();
      break;
    case deleting_vertex:
      delete_vertex();
      break;
    case folding_vertex:
      fold_vertex(1);
      break;
    case unfolding_vertex:
      fold_vertex(0);
      break;
    case mirroring_point:
      mirror_about_x(0);
      break;
    default:
      break;
  }
}

multi_curve* curve_editor::pick_first() {
  if (items.empty()) return nullptr;
  picked_hit = curve_hit(items[0].curve, 0, curve_hit::whole, -1);
  return items[0].curve;
}

multi_curve* curve_editor::picked_curve(int first_when_none) {
  if (picked_hit.is_valid()) return get_curve(picked_hit.item);
  return first_when_none ? pick_first() : nullptr;
}

void curve_editor::notify_selected(int item) {
  if (item < 0 || item >= num_items()) return;
  last_edited = item;
  if (items[item].listener) items[item].listener->selected(item);
}

void curve_editor::notify_edited(int item) {
  if (item < 0 || item >= num_items()) return;
  last_edited = item;
  if (items[item].listener) {
    items[item].listener->edited(this, item);
  } else {
    curve_listener plain;
    plain.edited(this, item);
  }
}

/*
 * keep: a record of the item's curve and the view. The working lists of the subdivision are
 * left out: only the sampled points are read back, and the lists would double each record.
 */
static undo_record keep(int item, const multi_curve& c, const view_window& w) {
  undo_record r;
  r.item = item;
  r.curve = c;
  for (bezier_segment& s : r.curve.segments) s.pts.clear();
  r.win = w;
  return r;
}

static void bounded_push(std::list<undo_record>& l, undo_record r) {
  l.push_back(std::move(r));
  while (static_cast<int>(l.size()) > max_undo_records) l.pop_front();
}

void curve_editor::push_undo(int item) {
  multi_curve* c = get_curve(item);
  if (c) bounded_push(undos, keep(item, *c, win));
}

void curve_editor::drop_last_undo() {
  if (!undos.empty()) undos.pop_back();
}

void curve_editor::take_snapshot(int item) {
  multi_curve* c = get_curve(item);
  if (c) mix_curve = *c;
}

void curve_editor::undo() { do_undo_redo(undos, redos, "no more undos."); }
void curve_editor::redo() { do_undo_redo(redos, undos, "no more redos."); }

/*
 * do_undo_redo: the newest record of one list swaps with the present: the present goes onto
 * the other list, the curve takes the record's shape (keeping its colour) and crossfades from
 * the present one, and the view goes back to the record's. Nothing during a drag; an empty
 * list prints the message in red.
 * Side effects: the curve, both lists, the view (fitted to the screen's aspect), the listener;
 * the last hit test's hits and the picked hit are dropped, since they name points of the shape
 * that is gone.
 */
void curve_editor::do_undo_redo(std::list<undo_record>& from, std::list<undo_record>& to,
                                const char* message) {
  if (drag_hit.is_valid()) return;
  if (from.empty()) {
    console_print(message, console_sink::red);
    return;
  }
  undo_record& r = from.back();
  multi_curve* c = get_curve(r.item);
  if (c) {
    take_snapshot(r.item);
    bounded_push(to, keep(r.item, *c, win));
    take_shape(*c, r.curve);
    notify_edited(r.item);
    // the record's edges, with the mouse where the pointer is now
    win = r.win;
    win.calc();
  }
  from.pop_back();
  hits.clear();
  picked_hit.clear();
  picked_from_picker = 0;
  fix_aspect();
}

/*
 * fix_aspect: the view keeps its left, right and vertical middle and takes the window's aspect.
 * Side effects: the sustain box, labels and grid.
 */
void curve_editor::fix_aspect() {
  if (view && view->width > 0 && win.width > 0) {
    float h = win.width * view->height / static_cast<float>(view->width);
    float mid = win.midy;
    // a view that fits already (one read back from the file) keeps its edges to the last digit;
    // what follows from the window's size (units per pixel, the handle distance) is new either way
    if (std::fabs(win.height - h) <= 1e-5f * h) win.calc();
    else win.set(win.left, mid - h / 2, win.right, mid + h / 2);
  }
  calc_visual_params();
}

bool curve_editor::set_curve_name(const std::string& text) {
  multi_curve* c = picked_curve(0);
  if (!c || text.empty()) return false;
  c->set_name(text);
  return true;
}
