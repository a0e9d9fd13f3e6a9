#pragma once
// Every mesh the game draws, built by name. Axes, winding and uv conventions: see MeshData.h.
//
//  disc      radius 1, axis along z from z = -0.5 (top, facing the camera) to +0.5, bevelled rim.
//            The flat top (radius 0.9) maps the full circle inscribed in a texture:
//            uv = 0.5 + 0.5 * (x, y) / 0.9. Bevels and side map a band: u = angle / 2pi from +x
//            toward +y, v from 1 at the top edge of the upper bevel to 0 at the bottom edge of
//            the lower bevel. The bottom face maps like the top. Top triangles come first in
//            the index list (discTopIndexCount() indices).
//  ball      uv sphere of radius 1, poles on y; uv as in SphereMapping.h.
//  quad      unit square in the x-y plane at z = 0, centred, normal -z, uv = (x, y) + 0.5.
//  box       unit cube centred on the origin; each face uv 0..1.
//  cylinder  radius 1, z from -0.5 to 0.5, flat caps mapped like the disc top (radius 1).
//  ring      flat annulus, inner radius 0.8, outer 1, in the x-y plane, normal -z,
//            uv = 0.5 + 0.5 * (x, y).
//  goal      frame of thin square bars (0.06 thick, centred on the lines below) for a goal at
//            +x opening toward -x: mouth at x = 0 with posts at y = +-0.5, back frame at
//            x = 1, ground at z = +0.5 and crossbar height at z = -0.5. Scale x by the depth,
//            y by the mouth width and z by the height; mirroring x for the other end flips
//            the winding.
//  arrow     flat arrow in the x-y plane pointing +x from x = 0 to 1: shaft half width 0.1 up
//            to x = 0.7, head half width 0.25; normal -z, uv = (x, y + 0.5).
// An unknown name gives the box.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/MeshData.h"

namespace discup::content {

// Returns the mesh for a mesh name; an unknown name gives a unit cube.
MeshData makeMesh(std::string_view name);

// Number of leading indices of makeMesh("disc") that form its top face.
std::size_t discTopIndexCount();

// Every mesh name makeMesh knows, in a stable order.
const std::vector<std::string>& meshNames();

// True when makeMesh knows the name.
bool hasMesh(std::string_view name);

}  // namespace discup::content
