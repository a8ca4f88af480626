// The library a student would otherwise reach for, run on the same picture as our commands.
// Built on OpenCV when it is installed; without it there is no peer and nothing is compared.
#pragma once

#include "bench/bench_commands.h"

#include <QImage>

#include <cstddef>
#include <memory>

class CPeer
{
public:
    // Whether this build has a peer at all.
    static bool IsAvailable();
    // Panes one run of the peer of cmd writes (0: no peer for it).
    static int PanesOf(const CBenchCommand& cmd);

    // Takes what the peer reads from the picture (grey levels as the red byte, as ours).
    explicit CPeer(const QImage& picture);
    ~CPeer();

    // One run of the peer of cmd.
    void Run(const CBenchCommand& cmd);

private:
    struct CData;
    std::unique_ptr<CData> m_pData;
};

// The peer's PNG writer with its default settings, on a fixed picture.
class CPngPeer
{
public:
    explicit CPngPeer(const QImage& picture);
    ~CPngPeer();
    // Encodes the picture once; the size of the file it made.
    std::size_t Encode();

private:
    struct CData;
    std::unique_ptr<CData> m_pData;
};
