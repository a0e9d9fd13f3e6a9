#pragma once
// The part of a disc's controller that a line-up writes: its number within the side. The flick
// controller of a human disc carries it, so the line-up numbers discs without knowing the flick.

namespace discup {

class LineUpUnit {
public:
    virtual ~LineUpUnit() = default;
    int unitIndex = 0;  // 1-based number within its side; written by the line-up
};

}  // namespace discup
