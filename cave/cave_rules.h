// The cave world's rules: parameterless procedures on the program-wide tables.
#pragma once

// One move of the player (walk, dig, snap, push, collect, enter the exit).
void player_step();
// Landing sounds, predicted before gravity runs.
void cave_queue_landing_sounds();
// Falling and rolling of stones and diamonds, the magic wall, the pending crush.
void cave_apply_gravity();
// Blasts around (g_blast_x, g_blast_y).
void cave_blast_diamonds();
void cave_blast_empty();
void cave_blast_player();
// Blast fire settles into diamonds or empty space.
void cave_resolve_blasts();
// Creatures under a stone or diamond explode.
void creature_check_crushed();
void creature_move_all();
// Creatures next to the player or slime.
void creature_check_contacts();
void slime_grow();
