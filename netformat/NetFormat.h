#pragma once
// The binary object format: typed objects and arrays, their big-endian binary codec with
// class records, the byte buffer with raw DEFLATE, JSON conversion and readable dumps.
#include "netformat/ByteArray.h"
#include "netformat/DefaultNWDataSerializer.h"
#include "netformat/DefaultObjectDumpFormatter.h"
#include "netformat/NWArray.h"
#include "netformat/NWDataType.h"
#include "netformat/NWDataWrapper.h"
#include "netformat/NWErrors.h"
#include "netformat/NWObject.h"
#include "netformat/NWObjectLite.h"
#include "netformat/SerializableNWType.h"
