#pragma once

class MergedCells;
class QIODevice;

// Writes a maze as an SVG picture: the background, then one filled path per colour made of
// the merged rectangles, each a relative move from the one before. The picture is `cellSize` pixels
// per cell wide and high; its coordinates count cells, so that it scales to any size. Edges are
// drawn crisp, so that neighbouring cells never show a seam, whatever the scale.
class SvgPicture {
public:
    // False when the device refused a write.
    static bool write(QIODevice& device, const MergedCells& cells, int cellSize);
};
