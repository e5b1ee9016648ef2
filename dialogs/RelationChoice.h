#pragma once

class wxChoice;
class wxWindow;

/// A drop-down list of the relations "<", "=", ">" in this order, "<" selected; its
/// selection gives the relation through GetRelationChar.
wxChoice* CreateRelationChoice(wxWindow* parent, int id);
