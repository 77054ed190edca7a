/*
 * Defines the out-of-line virtual destructor of the HostContext interface.
 */
#include "core/hostcontext.h"

HostContext::~HostContext() = default;
