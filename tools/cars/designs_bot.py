"""Designs of the bot-only models."""

DESIGNS = []
