// The drone mesh record, its grid and its drawing.
#include "keyboard/drone_mesh.h"
#include <GL/gl.h>
#include <algorithm>
#include "keyboard/drone.h"

void drone_mesh::add_quad(drone* d0, drone* d1, drone* d2, drone* d3) {
  quads.push_back({{d0, d1, d2, d3}});
  r = d0->r;
  g = d0->g;
  b = d0->b;
}

void drone_mesh::remove_finished() {
  auto gone = [](const drone* q) { return q->finished != 0; };
  quads.erase(std::remove_if(quads.begin(), quads.end(),
                             [&](const quad& q) { return gone(q.d[0]) || gone(q.d[1]) || gone(q.d[2]) || gone(q.d[3]); }),
              quads.end());
}

void mesh_grid(int x1, int y1, int x2, int y2, int rows, int columns, std::vector<int>& out) {
  out.clear();
  if (rows < 1 || columns < 1) return;
  int left = std::min(x1, x2), top = std::max(y1, y2);
  int width = std::max(x1, x2) - left, height = top - std::min(y1, y2);
  // a grid of one row or column has no gap to divide by
  int cell_width = columns > 1 ? static_cast<int>(static_cast<float>(width) / (columns - 1) + 0.5f) : 0;
  int cell_height = rows > 1 ? static_cast<int>(static_cast<float>(height) / (rows - 1) + 0.5f) : 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      out.push_back(left + c * cell_width);
      out.push_back(top - r * cell_height);
    }
}

int gather_mesh_vertices(const drone_mesh& m, std::vector<int>& v, int first_vertex) {
  size_t need = (static_cast<size_t>(first_vertex) + m.quads.size() * 4) * 2;
  if (v.size() < need) v.resize(need);
  int* p = v.data() + 2 * static_cast<size_t>(first_vertex);
  for (const drone_mesh::quad& q : m.quads)
    for (const drone* d : q.d) {
      *p++ = d->x;
      *p++ = d->y;
    }
  return static_cast<int>(m.quads.size() * 4);
}

int gather_mesh_vertices(const std::vector<drone_mesh>& meshes, std::vector<int>& v) {
  int n = 0;
  for (const drone_mesh& m : meshes) n += gather_mesh_vertices(m, v, n);
  return n;
}

void draw_meshes(const std::vector<drone_mesh>& meshes, const std::vector<int>& v) {
  if (meshes.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glVertexPointer(2, GL_INT, 0, v.data());
  int first = 0;
  const int gathered = static_cast<int>(v.size() / 2);
  for (const drone_mesh& m : meshes) {
    int n = m.num_quads() * 4;
    if (!n) continue;
    if (first + n > gathered) break;  // a mesh made since the corners were gathered waits a frame
    glColor4f(m.r, m.g, m.b, 0.6f);
    glDrawArrays(GL_QUADS, first, n);
    glColor4f(1, 1, 1, 1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDrawArrays(GL_QUADS, first, n);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    first += n;
  }
  glDisable(GL_BLEND);
}

// The drone set's meshes.

#include <sstream>
#include "base/console_sink.h"
#include "keyboard/drone_set.h"

/*
 * make_mesh: rows x columns drones at the grid's points (row by row, each fading in with
 * a colour of its own), and the mesh of the quads between neighbours. Side effects: the drones,
 * the mesh, "Created a R X C drone mesh with N drones!".
 */
void drone_set::make_mesh(const std::vector<int>& points, int rows, int columns) {
  if (rows < 1 || columns < 1) return;
  if (static_cast<long long>(rows) * columns > max_mesh_drones) {
    std::ostringstream line;
    line << "A " << rows << " X " << columns << " drone mesh is too large: at most " << max_mesh_drones
         << " drones";
    console_print(line.str(), console_sink::red);
    return;
  }
  if (points.size() < static_cast<size_t>(2 * rows * columns) || !room(rows * columns)) return;
  std::vector<drone*> made;
  for (int i = 0; i < rows * columns; ++i) made.push_back(create(points[2 * i], points[2 * i + 1]));
  drone_mesh m;
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      int i = r * columns + c;
      m.add_quad(made[i], made[i + 1], made[i + columns + 1], made[i + columns]);
    }
  meshes.push_back(std::move(m));
  std::ostringstream line;
  line << "Created a " << rows << " X " << columns << " drone mesh with " << rows * columns << " drones!";
  console_print(line.str(), console_sink::green);
}

void drone_set::remove_finished_from_meshes() {
  if (meshes.empty()) return;
  for (drone_mesh& m : meshes) m.remove_finished();
  meshes.erase(
      std::remove_if(meshes.begin(), meshes.end(), [](const drone_mesh& m) { return m.quads.empty(); }),
      meshes.end());
}
