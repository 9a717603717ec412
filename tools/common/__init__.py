"""What every content generator shares: the PNG and JSON writers and the file writes."""
