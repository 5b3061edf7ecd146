/*
 * Numbers objects from 1 in creation order and empties the shared cell on destruction.
 */
#include "engine/core/object.hpp"

namespace kv {

uint64_t Object::nextCreationId_ = 1;

Object::Object() : creationId_(nextCreationId_++), cell_(std::make_shared<Object*>(this)) {}

Object::~Object() { *cell_ = nullptr; }

}  // namespace kv
