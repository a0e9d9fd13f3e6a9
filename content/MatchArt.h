#pragma once
// Pictures of the match and penalty screens' panels and markers: the panel cards, the selection
// ring of a disc in turn, the chosen-formation frame, the penalty result lights and the keeper's
// hint arrow. Transparent around the shapes.
#include "content/Image.h"

namespace discup::content {

// A dark navy card of width x height pixels with rounded corners, a soft drop shadow and a light
// rim; the top `header` pixels (0: none) are a lighter band parted from the body by a thin line.
Image makeMatchPanel(int width, int height, int header);

// 128x128 warm-yellow selection band for the "ring" mesh (inner radius 0.8): the band fills
// radius 0.82..0.96 of the half size, with a dark edge inside and a soft glow outside.
Image makeSelectRing();

// 256x128 frame that lies over the chosen formation button: a bright green rounded outline with a
// round tick badge at the top right corner; clear in the middle.
Image makeFormationTick();

enum class PenaltyLight { Pending, Scored, Missed };
// 128x128 round light of a penalty kick: pending a dark hollow socket, scored green with a tick,
// missed red with a cross.
Image makePenaltyLight(PenaltyLight kind);

// 64x64 white dot with a dark rim (a disc on a small formation picture).
Image makeFramedDot();

// 192x80 see-through dark capsule with a faint light rim, behind a short word on the pitch.
Image makePill();

// 256x128 bold white arrow pointing +x (tail at the left edge, head at the right), with a dark
// outline; tint it when drawing.
Image makeHintArrow();
// A white pointing hand with a dark rim, the index fingertip at (56, 8) of 128 x 160: the
// first-match hint that shows the pull-back.
Image makeHintHand();

}  // namespace discup::content
