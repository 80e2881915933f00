#pragma once

#include "platform/base/Exception.h"

#include <memory>

class TADOConnection;

// The target database went away during a run (the server stopped, the network broke): no
// later row could be written, so the error ends the run. Its message says so with the
// server's cause, without the statement that showed the loss.
ROAD_DECLARE_EXCEPTION(ETargetConnectionLost, Exception);

// Whether the target connection no longer answers; a connection that does not is closed, so
// that the next use connects again. A connection that was never opened is not lost.
bool TargetConnectionLost(TADOConnection &connection, QString &cause);

// The error of a failed row when it came from a lost target connection: the run-ending error
// with the cause the row's statement or the probe of the connection got. Null otherwise.
std::unique_ptr<ETargetConnectionLost> AsTargetConnectionLoss(TADOConnection &connection, const Exception &error);
