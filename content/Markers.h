#pragma once
// Small game-view pictures: selection ring, aim and power markers, shadow, shot-clock bar, ball
// skin, goal net and plain white. Marker shapes are white or coloured over transparent pixels.
#include "content/Image.h"

namespace discup::content {

// 128x128 white annulus (radius 0.84 of the half size) with a soft glow; tint it when drawing.
Image makeRing();
// 512x512 pull band for a quad centred on the disc: from the middle to the right edge, narrowing,
// yellow at the disc to red at the far end, with chevrons pointing back at the middle.
Image makePowerArrow();
// 256x256 translucent white disc with a bright rim.
Image makePowerCircle();
// 512x64 dashed white aim arrow pointing +x with a solid head, outlined, laid out for the "arrow"
// mesh (shaft band and head triangle).
Image makeAimArrow();
// 128x128 soft round black shadow, darkest in the middle, clear at the edge.
Image makeShadow();
// 256x32 rounded shot-clock bar, green at the left through yellow to red at the right.
Image makeBar();
// 512x256 football skin (white with twelve dark pentagons) for the ball mesh's uv sphere.
Image makeBallSkin();
// 128x128 tileable diagonal goal-net lattice, white strings over transparent holes.
Image makeNet();
// 128x128 frame for a round flag badge: a white band (tint it) between radii 0.80 and 0.97 of
// the half size, edged dark on both sides, with a soft shadow just outside; clear in the middle.
Image makeBadgeRim();
// 128x128 white filled circle of radius 0.97 of the half size; tint it (an empty badge, an icon).
Image makeDot();
// 4x4 opaque white.
Image makeWhite();

}  // namespace discup::content
