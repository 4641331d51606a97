#pragma once
// Objects a pooled record owns are held by plain pointers: null until the spawn routine
// stores them, deleted through their virtual destructor with the record. A pooled object
// (a sprite request) goes back to its own pool that way.

// Deletes the object when set and clears the pointer.
template <class T> inline void DeleteOwned(T*& p) {
    T* object = p;
    p = nullptr;
    delete object;
}
