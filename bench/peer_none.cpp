// Without OpenCV: the benchmark still runs our side; no peer rows are registered.
#include "bench/peer.h"

struct CPeer::CData {};

bool CPeer::IsAvailable() { return false; }
int CPeer::PanesOf(const CBenchCommand&) { return 0; }
CPeer::CPeer(const QImage&) {}
CPeer::~CPeer() = default;
void CPeer::Run(const CBenchCommand&) {}

struct CPngPeer::CData {};
CPngPeer::CPngPeer(const QImage&) {}
CPngPeer::~CPngPeer() = default;
std::size_t CPngPeer::Encode() { return 0; }
