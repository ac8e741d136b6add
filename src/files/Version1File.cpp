/*
 * Reads and writes the untagged format: writing expands each maze cell into a 2 × 2 square of
 * bytes laid out column by column after a 16-byte header, and reading takes the two dimensions
 * from that header, skips the other two integers and samples the byte at each even position back
 * into a cell code. Both walk the row-major grid in bands of 64 columns so that grid and file are
 * touched in nearby ranges. Once the header is accepted, a file that ends early is no error: cells
 * it does not reach are left as resize made them, and gridCells compares the bytes read with those
 * announced.
 */
#include "files/Version1File.h"

#include "maze/CellCode.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Side of the tiles that walk the row-major grid and the column-major file together.
constexpr int Tile = 64;

// Largest chunk read at once from a sequential device, which cannot say how much it holds.
constexpr qint64 SequentialChunk = qint64(1) << 20;

// Any code other than wall, entrance and exit, solution cells included, becomes 0.
std::uint8_t fileByte(std::uint8_t code) {
    switch (code) {
    case CellCode::Wall:
        return 1;
    case CellCode::Entrance:
    case CellCode::Exit:
        return 2;
    default:
        return 0;
    }
}

// Not the inverse of fileByte: a 2 always comes back as Exit, since the file does not tell
// entrance from exit, and any value other than 1 or 2 becomes Open.
std::uint8_t cellCode(std::uint8_t fileValue) {
    switch (fileValue) {
    case 1:
        return CellCode::Wall;
    case 2:
        return CellCode::Exit;
    default:
        return CellCode::Open;
    }
}

// Up to `wanted` bytes, without reserving more than the device can still give.
QByteArray readUpTo(QIODevice& device, qint64 wanted, const std::function<void()>& pause) {
    // A random-access device with no pause is read in one call, capped by bytesAvailable so that a
    // header announcing more than the file holds allocates nothing for it.
    if (!device.isSequential() && !pause)
        return device.read(std::min(wanted, device.bytesAvailable()));
    QByteArray bytes;
    // Only a random-access device can say its size; a sequential one grows the buffer chunk by
    // chunk.
    if (!device.isSequential())
        bytes.reserve(std::min(wanted, device.bytesAvailable()));
    // Stops at `wanted` or at the first empty read (end of data or error); 3 MiB wanted from a
    // sequential device takes three 1 MiB reads and three pauses.
    while (bytes.size() < wanted) {
        const QByteArray chunk = device.read(std::min(SequentialChunk, wanted - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes.append(chunk);
        if (pause)
            pause();
    }
    return bytes;
}

} // namespace

// Example: Largeur 10 and Hauteur 5 give x1 = 21, y1 = 11 and fileRows = 12, so 22 × 12 = 264
// bytes follow the header.
bool Version1File::write(QIODevice& device, const MazeGrid& grid) {
    const qint64 largeur = grid.Largeur();
    const qint64 hauteur = grid.Hauteur();
    const qint64 x1 = 2 * largeur + 1;
    const qint64 y1 = 2 * hauteur + 1;
    const qint64 fileRows = y1 + 1;
    // An empty grid writes the 16-byte header alone; the `cells > 0` test keeps the copy loop from
    // running.
    const qint64 cells = grid.isEmpty() ? 0 : (x1 + 1) * fileRows;

    QByteArray out(16 + static_cast<qsizetype>(cells), '\0');
    char* p = out.data();
    qToBigEndian(static_cast<std::int32_t>(x1), p);
    qToBigEndian(static_cast<std::int32_t>(y1), p + 4);
    // The third and fourth integers are written for the format's sake; read skips them.
    qToBigEndian(static_cast<std::int32_t>(2 * largeur + 13), p + 8);
    qToBigEndian(static_cast<std::int32_t>(2 * hauteur + 27), p + 12);

    // A 256-entry table turns the per-cell switch into one lookup.
    std::array<std::uint8_t, 256> map{};
    for (int c = 0; c < 256; ++c)
        map[static_cast<std::size_t>(c)] = fileByte(static_cast<std::uint8_t>(c));

    // Each maze cell becomes a 2 x 2 square of file cells.
    auto* dst = reinterpret_cast<std::uint8_t*>(p + 16);
    const int cols = grid.columns();
    const int rows = grid.rows();
    for (int x0 = 0; cells > 0 && x0 < cols; x0 += Tile) {
        const int xEnd = std::min(cols, x0 + Tile);
        for (int y = 0; y < rows; ++y) {
            const std::uint8_t* row = grid.row(y);
            for (int x = x0; x < xEnd; ++x) {
                const std::uint8_t v = map[row[x]];
                // File column 2x, file row 2y, with fileRows bytes per file column;
                // column[fileRows] is the same row one file column on. For x = 1, y = 2 and
                // fileRows = 12: offsets 28, 29, 40 and 41.
                std::uint8_t* column = dst + 2 * qint64(x) * fileRows + 2 * qint64(y);
                column[0] = v;
                column[1] = v;
                column[fileRows] = v;
                column[fileRows + 1] = v;
            }
        }
    }
    return device.write(out) == out.size();
}

Version1File::ReadResult Version1File::read(QIODevice& device, const std::function<void()>& pause) {
    ReadResult result;
    const QByteArray head = device.read(8);
    if (head.size() < 8) {
        result.error = QCoreApplication::translate(
            "Version1File", "Ce fichier est trop court pour contenir un labyrinthe.");
        return result;
    }
    // Read as signed so that a header with the top bit set is caught as negative.
    const std::int32_t x1 = qFromBigEndian<std::int32_t>(head.constData());
    const std::int32_t y1 = qFromBigEndian<std::int32_t>(head.constData() + 4);
    if (x1 < 0 || y1 < 0) {
        result.error = QCoreApplication::translate(
            "Version1File", "Les dimensions indiquées par ce fichier sont incorrectes.");
        return result;
    }
    // Odd and even values round alike: x1 = 21 and x1 = 20 both give largeur 10 and 11 columns.
    const int largeur = x1 / 2;
    const int hauteur = y1 / 2;
    const qint64 columns = qint64(largeur) + 1;
    const qint64 rows = qint64(hauteur) + 1;
    // Checked before resize, so an absurd header gives an error and no allocation.
    if (!MazeGrid::fitsInMemory(columns, rows)) {
        result.error = QCoreApplication::translate(
                           "Version1File", "Ce labyrinthe (%1 × %2 cases) est trop grand pour être "
                                           "ouvert.")
                           .arg(columns)
                           .arg(rows);
        return result;
    }

    // From here the result is usable however little of the grid follows.
    result.ok = true;
    result.grid.resize(largeur, hauteur);
    const qint64 fileRows = qint64(y1) + 1;
    const qint64 wanted = (qint64(x1) + 1) * fileRows;
    result.gridCells.announced = wanted;

    // The two integers after the dimensions say nothing the dimensions do not.
    if (device.read(8).size() < 8)
        return result;

    const QByteArray payload = readUpTo(device, wanted, pause);
    result.gridCells.read = payload.size();

    // Only the cells at even positions carry the maze; the others repeat them.
    const auto* src = reinterpret_cast<const std::uint8_t*>(payload.constData());
    const qint64 available = payload.size();
    std::uint8_t* dst = result.grid.data();
    // Columns past the end of a short file stay passages without being visited.
    const qint64 columnStride = 2 * fileRows;
    // Columns whose first byte is present, rounded up: with fileRows 12 the stride is 24, and 100
    // bytes give 5 columns, the fifth cut short.
    const int columnsGiven =
        static_cast<int>(std::min(columns, (available + columnStride - 1) / columnStride));
    for (int x0 = 0; x0 < columnsGiven; x0 += Tile) {
        const int xEnd = std::min(columnsGiven, x0 + Tile);
        for (int y = 0; y <= hauteur; ++y) {
            for (int x = x0; x < xEnd; ++x) {
                const qint64 at = 2 * qint64(x) * fileRows + 2 * qint64(y);
                // Needed because the last column given may end partway.
                if (at < available)
                    dst[qint64(y) * columns + x] = cellCode(src[at]);
            }
        }
        // One pause per band of 64 columns.
        if (pause)
            pause();
    }
    return result;
}
