#pragma once

#include <memory>

class IInterface;

// A new entry object of the road information system (IRoadInfoSystem, IRoadInfoDump).
std::shared_ptr<IInterface> CreateRoadInfoSystem();
