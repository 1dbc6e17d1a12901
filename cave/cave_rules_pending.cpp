// Placeholders for the rules still to be written.
#include "cave/cave_rules.h"

void player_step() {}
void cave_queue_landing_sounds() {}
void cave_apply_gravity() {}
void cave_blast_diamonds() {}
void cave_blast_empty() {}
void cave_blast_player() {}
void cave_resolve_blasts() {}
void creature_check_crushed() {}
void creature_move_all() {}
void creature_check_contacts() {}
void slime_grow() {}
