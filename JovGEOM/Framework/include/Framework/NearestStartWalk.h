#pragma once

#include <cstdint>

// The search of the program's doubly linked lists for the node numbered so: it starts from
// whichever of head, cursor and tail is nearest by number (integer halves truncating) and walks
// until it meets the number or runs off the end. A walk by increasing number thus moves one node
// per call, and access near either end is immediate. The list must not be empty; steps receives
// the nodes passed. Null when the walk finds no node with the number.
template <class Node, int32_t Node::*Number, Node* Node::*Next, Node* Node::*Previous>
Node* FindFromNearestStart(Node* head, Node* cursor, Node* tail, int32_t number, int32_t& steps)
{
    steps = 0;
    const int32_t current = cursor->*Number;
    Node* node;
    bool forward;
    if (number <= current)
    {
        forward = number <= (current + head->*Number) / 2;
        node = forward ? head : cursor;
    }
    else
    {
        forward = number <= (tail->*Number + current) / 2;
        node = forward ? cursor : tail;
    }
    while (node && node->*Number != number)
    {
        node = forward ? node->*Next : node->*Previous;
        ++steps;
    }
    return node;
}
