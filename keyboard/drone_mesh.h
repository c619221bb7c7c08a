// Drone meshes: a grid of drones made in one go and drawn as coloured quadrilaterals between
// neighbouring drones, so that the shape moves and deforms as its drones move. A mesh holds
// plain pointers to drones the drone set owns; the set takes a drone out of every mesh before
// destroying it, and a mesh left without quads goes with it.
#pragma once
#include <vector>
#include "widgets/widget.h"

struct drone;

struct drone_mesh {
  struct quad {
    drone* d[4];  // in drawing order: (r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c)
  };
  std::vector<quad> quads;
  float r = 1, g = 1, b = 1;  // colour: the first drone's of the last quad added

  int num_quads() const { return static_cast<int>(quads.size()); }
  // add_quad: the quad joins; the mesh takes d0's colour.
  void add_quad(drone* d0, drone* d1, drone* d2, drone* d3);
  // remove_finished: every quad that holds a drone whose fade-out ended goes.
  void remove_finished();
};

/*
 * mesh_grid: the rows x columns board points of a mesh over the box whose corners are (x1, y1)
 * and (x2, y2), in either order: from its top-left corner, columns stepping right and rows down
 * by the box's width and height over the gaps between them, rounded to whole pixels. A grid of
 * one row (column) stands on the box's top (left) edge. out is filled row by row, two ints a
 * point.
 */
void mesh_grid(int x1, int y1, int x2, int y2, int rows, int columns, std::vector<int>& out);

/*
 * draw_meshes: every mesh's quads at the corners gather_mesh_vertices took (meshes in order,
 * four vertices a quad), filled in the mesh's colour at alpha 0.6, then outlined in white. Needs
 * the vertex array enabled, as the keyboard's drawing leaves it.
 */
void draw_meshes(const std::vector<drone_mesh>& meshes, const std::vector<int>& vertices);

// gather_mesh_vertices: the corners of one mesh's quads, where their drones stand now, into the
// buffer from vertex first_vertex on (two ints a vertex, four vertices a quad); the buffer only
// grows. Result: the vertices written.
int gather_mesh_vertices(const drone_mesh& m, std::vector<int>& vertices, int first_vertex = 0);
// gather_mesh_vertices: every mesh's, one after the other. Result: the vertices written.
int gather_mesh_vertices(const std::vector<drone_mesh>& meshes, std::vector<int>& vertices);
